#pragma once

// The modal error box both windows report errors in.

#include <string>

namespace kestrin {

// Reports one error message (UTF-8) in a modal box with the stop icon, the application title as
// caption and one OK button, after cancelling any held mouse capture; returns when the user has
// closed it, with the focus back on the control that had it.
void ShowErrorBox(const std::string& message);

}  // namespace kestrin
