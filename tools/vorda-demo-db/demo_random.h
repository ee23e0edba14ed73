#pragma once

#include <QString>

#include <random>

namespace vorda::demo {

// The demo's only source of chance. The engine's output is fixed by the C++
// standard and the draws below use nothing else, so a seed gives the same
// data on every platform and compiler.
class DemoRandom {
public:
    explicit DemoRandom(quint64 seed) : engine_(seed) {}

    // Uniform in [0, bound).
    int below(int bound) { return int(engine_() % quint64(bound)); }
    // Uniform in [low, high].
    int between(int low, int high) { return low + below(high - low + 1); }
    bool percent(int chance) { return below(100) < chance; }
    // A text of count decimal digits.
    QString digits(int count) {
        QString text;
        for (int i = 0; i < count; ++i) text += QChar(u'0' + below(10));
        return text;
    }

private:
    std::mt19937_64 engine_;
};

} // namespace vorda::demo
