#pragma once
// A few file descriptors held back for the moments that must not fail when
// the process has used up all the others. A window that waits for the user
// is one: the X server hands over each new window's drawing memory as a
// descriptor, and the window toolkit waits for ever for one it cannot take,
// leaving a blank box that never answers. The last recovery copies before
// the program ends are another. Who lets the reserve go, and when, is the
// callers' business.

#include <string>

namespace valembra {

// Takes the reserve, once sure that `needed` more descriptors can be opened
// besides it. False, holding nothing, when they cannot.
bool holdDescriptorReserve(int needed);

// Why holdDescriptorReserve(needed) failed, in French, with the limit the
// system sets and the one the program would need.
std::string tooFewDescriptorsMessage(int needed);

// Gives the reserve back to the system for as long as it lives, then takes
// back as much of it as it can. Releases may nest; without a reserve held,
// a release does nothing.
class DescriptorReserveRelease {
public:
    DescriptorReserveRelease();
    ~DescriptorReserveRelease();
    DescriptorReserveRelease(const DescriptorReserveRelease&) = delete;
    DescriptorReserveRelease& operator=(const DescriptorReserveRelease&) = delete;
};

}  // namespace valembra
