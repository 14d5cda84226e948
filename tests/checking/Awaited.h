#pragma once

#include <gtest/gtest.h>

#include <QFuture>
#include <QTest>

#include <type_traits>

namespace tallyro::checking {

// The future's result, once it has finished; events are handled while waiting.
template<typename T>
T awaited(QFuture<T> future)
{
    EXPECT_TRUE(QTest::qWaitFor([&] { return future.isFinished(); }, 60'000));
    if constexpr (std::is_void_v<T>)
        future.waitForFinished();
    else
        return future.result();
}

} // namespace tallyro::checking
