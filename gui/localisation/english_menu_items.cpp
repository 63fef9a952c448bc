#include "gui/localisation/english_menu_items.h"

#include <algorithm>
#include <set>

#include "core/command_ids.h"
#include "gui/localisation/language_file.h"

namespace {
using Items = std::vector<MenuItem>;

// The language popup's one command is a placeholder each file names after itself.
bool IsOwnCommand(const MenuItem& item) {
    return item.kind == MenuItem::Command && !IsLanguageCommand(item.id);
}

void CollectCommands(const Items& items, std::set<int>& commands) {
    for (const MenuItem& item : items) {
        if (IsOwnCommand(item)) commands.insert(item.id);
        if (item.kind == MenuItem::Popup) CollectCommands(item.items, commands);
    }
}

bool HoldsAny(const MenuItem& popup, const std::set<int>& commands) {
    return std::any_of(popup.items.begin(), popup.items.end(), [&](const MenuItem& item) {
        if (item.kind == MenuItem::Popup) return HoldsAny(item, commands);
        return IsOwnCommand(item) && commands.count(item.id) != 0;
    });
}

// Where `target` holds the English item: a command by its id, a popup as the popup
// that holds any of its commands. -1 where it does not.
int PlaceOf(const Items& target, const MenuItem& item) {
    std::set<int> commands;
    if (item.kind == MenuItem::Popup) CollectCommands(item.items, commands);
    for (size_t i = 0; i < target.size(); ++i) {
        const MenuItem& there = target[i];
        const bool same = item.kind == MenuItem::Popup
                              ? there.kind == MenuItem::Popup && HoldsAny(there, commands)
                              : IsOwnCommand(there) && there.id == item.id;
        if (same) return static_cast<int>(i);
    }
    return -1;
}

struct Neighbour {
    int place = -1;          // in the target; -1 for none
    bool separated = false;  // a separator of the English menu lies between
};

// The nearest English item before (step -1) or after (step 1) `index` that the target
// holds.
Neighbour Nearest(const Items& target, const Items& english, size_t index, int step) {
    Neighbour found;
    for (auto i = static_cast<long>(index) + step; i >= 0 && i < static_cast<long>(english.size());
         i += step) {
        const MenuItem& item = english[static_cast<size_t>(i)];
        if (item.kind == MenuItem::Separator) {
            found.separated = true;
            continue;
        }
        found.place = PlaceOf(target, item);
        if (found.place >= 0) return found;
    }
    return {-1, found.separated};
}

// Puts `item` into `target` beside its nearest neighbour of the same group, else beside
// the nearest one with a separator between, else at the end.
void Insert(Items& target, const Items& english, size_t index, MenuItem item) {
    const Neighbour before = Nearest(target, english, index, -1);
    const Neighbour after = Nearest(target, english, index, 1);
    const MenuItem separator{MenuItem::Separator, 0, {}, false, {}};
    const bool popups = item.kind == MenuItem::Popup;
    if (before.place >= 0 && (!before.separated || popups)) {
        target.insert(target.begin() + before.place + 1, std::move(item));
    } else if (after.place >= 0 && (!after.separated || popups)) {
        target.insert(target.begin() + after.place, std::move(item));
    } else if (before.place >= 0) {
        target.insert(target.begin() + before.place + 1, {separator, std::move(item)});
    } else if (after.place >= 0) {
        target.insert(target.begin() + after.place, {std::move(item), separator});
    } else {
        target.push_back(std::move(item));
    }
}

void Merge(Items& target, const Items& english, std::set<int>& present);

// The English popup with only what `present` lacks; no items when it lacks nothing.
MenuItem MissingPart(const MenuItem& popup, std::set<int>& present) {
    MenuItem part = popup;
    part.items.clear();
    Merge(part.items, popup.items, present);
    return part;
}

void Merge(Items& target, const Items& english, std::set<int>& present) {
    for (size_t i = 0; i < english.size(); ++i) {
        const MenuItem& item = english[i];
        if (item.kind == MenuItem::Popup) {
            const int place = PlaceOf(target, item);
            if (place >= 0) {
                Merge(target[static_cast<size_t>(place)].items, item.items, present);
                continue;
            }
            MenuItem part = MissingPart(item, present);
            if (!part.items.empty()) Insert(target, english, i, std::move(part));
        } else if (IsOwnCommand(item) && present.count(item.id) == 0) {
            Insert(target, english, i, item);
            present.insert(item.id);
        }
    }
}

}  // namespace

void FillMissingMenuItems(std::vector<MenuItem>& menu, const std::vector<MenuItem>& english) {
    std::set<int> present;
    CollectCommands(menu, present);
    Merge(menu, english, present);
}
