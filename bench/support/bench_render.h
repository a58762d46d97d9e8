#pragma once

// Offscreen renders for the paint benchmarks: the image cleared, painted antialiased and finished
// once per iteration.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

namespace corvane::bench {

template <typename Paint>
void renderEachIteration(benchmark::State& state, QImage& image, const Paint& paint) {
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter canvas(&image);
        canvas.setRenderHint(QPainter::Antialiasing, true);
        paint(canvas);
        canvas.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

}  // namespace corvane::bench
