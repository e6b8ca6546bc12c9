// SPDX-License-Identifier: GPL-3.0-or-later
#include "withoutroot.h"

// Changes no user id; m_dropped stays false.
WithoutRoot::WithoutRoot() = default;

WithoutRoot::~WithoutRoot() = default;
