// Precompiled for every test binary when QORVEL_PCH is on (see Library.h), with the test framework.
#pragma once

#include "Library.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
