/*
 * Adds a group's button position to the chosen notation's string base.
 */
#include "gui/app/group_names.h"

#include "core/text_ids.h"

int32_t notationBase = NotationAStringBase;

int GroupNameStringId(int32_t groupIndex) {
    return notationBase + groupIndex;
}
