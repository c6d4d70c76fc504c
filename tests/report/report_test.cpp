#include <gtest/gtest.h>

#include "ReportTesting.h"
