/*
 * Keeps a project's load list and the BeamRecord load arrays in step. SlotOf turns a listed load
 * into the array position it names. WriteSlot and ClearSlot fill or zero that position, and
 * FindSlot finds the list entry holding it. AddLoad, ReplaceLoad and RemoveLoad change the list
 * and the arrays together. RemoveLoad renumbers and then rebuilds the whole type through
 * RewriteLoadArrays. NextLoadNumber works from the list alone.
 */
#include "LoadOperations.h"

#include <algorithm>
#include <span>

#include "Text.h"

namespace kelvara {

namespace {

// Slots per span and case for each array type; any other type gives 0, which leaves no valid
// number in SlotOf and nothing to clear in RewriteLoadArrays.
int MaxLoads(int type) {
    switch (type) {
    case kUniformLoad: return kMaxUniformLoads;
    case kConcentratedLoad: return kMaxConcentratedLoads;
    case kLinearLoad: return kMaxLinearLoads;
    case kTriangularLoad: return kMaxTriangularLoads;
    default: return 0;
    }
}

// Writes a load's values into its slot. The record is packed: its elements
// are assigned by value, never through references.
void WriteSlot(BeamRecord& beam, const LoadSlot& s, const LoadInfoStructType& l) {
    // Load numbers start at 1, array indices at 0.
    const int c = s.loadCase;
    const int sp = s.span;
    const int n = s.number - 1;
    switch (s.type) {
    case kEndMomentLoad:
        beam.endMomentLeft[c] = l.endMomentLeft;
        beam.endMomentRight[c] = l.endMomentRight;
        break;
    case kUniformLoad:
        beam.uniformDistToBegin[sp][n][c] = l.uniformDistToBegin;
        beam.uniformDistToEnd[sp][n][c] = l.uniformDistToEnd;
        beam.uniformLoad[sp][n][c] = l.uniformLoad;
        break;
    case kConcentratedLoad:
        beam.concentratedDistToLoad[sp][n][c] = l.concentratedDistToLoad;
        beam.concentratedLoad[sp][n][c] = l.concentratedLoad;
        break;
    case kLinearLoad:
        beam.linearDistToBegin[sp][n][c] = l.linearDistToBegin;
        beam.linearDistToEnd[sp][n][c] = l.linearDistToEnd;
        beam.linearLoadAtBegin[sp][n][c] = l.linearLoadAtBegin;
        beam.linearLoadAtEnd[sp][n][c] = l.linearLoadAtEnd;
        break;
    case kTriangularLoad:
        beam.triangularDistToBegin[sp][n][c] = l.triangularDistToBegin;
        beam.triangularDistToEnd[sp][n][c] = l.triangularDistToEnd;
        beam.triangularDistToPeak[sp][n][c] = l.triangularDistToPeak;
        beam.triangularPeakLoad[sp][n][c] = l.triangularPeakLoad;
        break;
    default: break;
    }
}

// Writes an all-zero load carrying the slot's type, so the switch in WriteSlot picks that type's
// arrays.
void ClearSlot(BeamRecord& beam, const LoadSlot& s) {
    LoadInfoStructType zero{};
    zero.loadType = s.type;
    WriteSlot(beam, s, zero);
}

// The entry of the list that holds a slot, or the list's size.
std::size_t FindSlot(const LoadList& loads, const LoadSlot& slot) {
    for (std::size_t i = 0; i < loads.size(); ++i) {
        // The plain fields first: the case name is compared only for a load
        // that can hold the slot (a file of many loads reads in linear time).
        const LoadInfoStructType& l = loads[i];
        if (l.loadType != slot.type) continue;
        if (slot.type != kEndMomentLoad && (l.spanNumber != slot.span || l.loadNumber != slot.number)) continue;
        // The full slot comparison also checks the case name, so the same number in another case
        // is no match.
        if (SlotOf(l) == slot) return i;
    }
    return loads.size();
}

}  // namespace

std::optional<LoadSlot> SlotOf(const LoadInfoStructType& load) {
    const int c = LoadCaseIndex(FieldText(std::span(load.loadCase)));
    if (c < 0) return std::nullopt;
    const int type = load.loadType;
    if (type == kEndMomentLoad) {
        if (load.spanNumber != 0) return std::nullopt;
        return LoadSlot{type, 0, 0, c};
    }
    const int span = load.spanNumber;
    const int number = load.loadNumber;
    if (span < 0 || span >= kSpanCount || number < 1 || number > MaxLoads(type)) return std::nullopt;
    return LoadSlot{type, span, number, c};
}

LoadChange AddLoad(ProjectData& p, const LoadInfoStructType& load) {
    const auto slot = SlotOf(load);
    if (!slot) return LoadChange::NoSlot;
    // The arrays take the new values first; then the list either gains the load or has the holder
    // of that slot overwritten in place.
    WriteSlot(p.beam, *slot, load);
    const std::size_t at = FindSlot(p.loads, *slot);
    if (at < p.loads.size()) {
        p.loads[at] = load;
        return LoadChange::Replaced;
    }
    p.loads.push_back(load);
    return LoadChange::Added;
}

bool ReplaceLoad(ProjectData& p, std::size_t index, const LoadInfoStructType& load) {
    if (index >= p.loads.size()) return false;
    const auto slot = SlotOf(load);
    if (!slot) return false;
    const std::size_t holder = FindSlot(p.loads, *slot);
    // A slot held by another entry is refused, since two entries would then share one array
    // position.
    if (holder != index && holder < p.loads.size()) return false;
    // The old slot is zeroed before the new values go in, so a load moved to another span, number
    // or case leaves nothing behind; an unchanged slot is simply cleared and rewritten.
    if (const auto old = SlotOf(p.loads[index])) ClearSlot(p.beam, *old);
    WriteSlot(p.beam, *slot, load);
    p.loads[index] = load;
    return true;
}

bool RemoveLoad(ProjectData& p, std::size_t index) {
    if (index >= p.loads.size()) return false;
    // A copy, because erase invalidates references into the list.
    const LoadInfoStructType removed = p.loads[index];
    const auto slot = SlotOf(removed);
    p.loads.erase(p.loads.begin() + static_cast<std::ptrdiff_t>(index));
    const int type = removed.loadType;
    if (type == kEndMomentLoad) {
        int number = 0;
        for (auto& l : p.loads)
            if (l.loadType == kEndMomentLoad) l.loadNumber = ++number;
    } else if (slot) {
        // Example: uniform loads 1, 2 and 3 on one span and case; removing 2 turns 3 into 2. The
        // rewrite below then zeroes the slot 3 had and fills slot 2 with it.
        for (auto& l : p.loads) {
            const auto other = SlotOf(l);
            if (other && other->type == type && other->span == slot->span && other->loadCase == slot->loadCase &&
                other->number > slot->number)
                l.loadNumber = l.loadNumber - 1;
        }
    }
    RewriteLoadArrays(p, type);
    return true;
}

void RewriteLoadArrays(ProjectData& p, int loadType) {
    // End moments have one slot per case, at span 0 and number 0.
    const int maxLoads = loadType == kEndMomentLoad ? 1 : MaxLoads(loadType);
    for (int span = 0; span < (loadType == kEndMomentLoad ? 1 : kSpanCount); ++span)
        for (int n = 1; n <= maxLoads; ++n)
            for (int c = 0; c < kLoadCaseCount; ++c)
                ClearSlot(p.beam, LoadSlot{loadType, span, loadType == kEndMomentLoad ? 0 : n, c});
    // Loads that address no slot stay in the list but are left out of the arrays.
    for (const auto& l : p.loads)
        if (l.loadType == loadType)
            if (const auto slot = SlotOf(l)) WriteSlot(p.beam, *slot, l);
}

int NextLoadNumber(const ProjectData& p, int loadType, int span, int loadCase) {
    int highest = 0;
    if (loadType == kEndMomentLoad) {
        // The first free number after an existing one, scanning in list order.
        int candidate = 1;
        for (const auto& l : p.loads)
            if (l.loadType == kEndMomentLoad && l.loadNumber == candidate) ++candidate;
        return candidate;
    }
    const int limit = MaxLoads(loadType);
    // Indexed by load number, which SlotOf has bounded by MaxLoads(type).
    bool taken[kMaxUniformLoads + 1] = {};
    for (const auto& l : p.loads) {
        const auto slot = SlotOf(l);
        if (slot && slot->type == loadType && slot->span == span && slot->loadCase == loadCase) {
            highest = std::max(highest, slot->number);
            taken[slot->number] = true;
        }
    }
    // Example: numbers 1 and 2 give 3; uniform numbers 1 and 10 reach the limit of 10, so 2, the
    // lowest free number, is given.
    if (highest < limit) return highest + 1;
    // The highest number is at the limit (a file may leave gaps: 1 and 10):
    // the lowest free one, so that a new load never falls outside the arrays.
    for (int n = 1; n <= limit; ++n)
        if (!taken[n]) return n;
    return 0;
}

// The lengths go into the beam record, the support widths into the design record.
void StoreSpanData(ProjectData& p, const SpanData& s) {
    p.beam.mainSpanLength = s.mainSpanLength;
    p.beam.leftCantileverLength = s.leftCantileverLength;
    p.beam.rightCantileverLength = s.rightCantileverLength;
    p.design.leftSupportWidth = s.leftSupportWidth;
    p.design.rightSupportWidth = s.rightSupportWidth;
}

}  // namespace kelvara
