// The commands a language file's menu may lack: those beyond the ones it must offer
// (RequiredMenuCommands) come from the English menu, in English, when a language is
// loaded, so a file made before a command existed still offers it.
#pragma once

#include <vector>

struct MenuItem;

// Gives `menu` every command of the English menu `english` that it lacks, with its
// English text, where the English menu has it: beside the nearest command of the same
// group (the English menu's separators mark the groups) in the popup that holds it; a
// popup of which `menu` holds nothing comes with the commands it lacks.
void FillMissingMenuItems(std::vector<MenuItem>& menu, const std::vector<MenuItem>& english);
