#pragma once
// Waits for a condition while the Qt event loop runs, and fails the GoogleTest test when it does
// not come true in time. Qt's own QTRY_ macros report to a QTest run; under GoogleTest a time-out
// only returns from the function, and the test passes.
#include <QtCore/qtestsupport_core.h>
#include <gtest/gtest.h>

#define VELMARIS_WAIT_FOR(cond, ms) QTest::qWaitFor([&] { return static_cast<bool>(cond); }, ms)
#define ASSERT_EVENTUALLY_WITHIN(cond, ms) ASSERT_TRUE(VELMARIS_WAIT_FOR(cond, ms)) << "never true: " #cond
// What a test waits for comes at once unless something is wrong; a busy two-core machine can hold
// the answer back for several seconds, so the bound tells a fault from a slow machine only when
// generous. It costs time only when the test fails.
#define ASSERT_EVENTUALLY(cond) ASSERT_EVENTUALLY_WITHIN(cond, 30000)
