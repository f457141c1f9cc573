// SPDX-License-Identifier: GPL-2.0-or-later
// The tree pieces' tests use the window tests' support.
#pragma once

#include "ui_test_support.h"
