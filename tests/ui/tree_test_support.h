// The tree pieces' tests use the window tests' support.
#pragma once

#include "ui_test_support.h"
