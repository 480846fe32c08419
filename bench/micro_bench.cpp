// Micro-benchmarks of the pieces a start goes through: the decoders, the
// definitions reader and the poster's scaling.
#include "bench/plain_jpeg.h"
#include "platform/definition_reader.h"
#include "platform/picture/jpeg_decoder.h"
#include "platform/picture/picture_loader.h"
#include "platform/qt_image.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

namespace {

using namespace lansun;

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string s{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (s.empty()) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        std::exit(2);
    }
    return s;
}

const Picture& resource(const char* name)
{
    static std::map<std::string, Picture> cache;
    Picture& p = cache[name];
    if (!p) {
        const std::string bytes = readFile(std::string(LANSUN_RESOURCE_DIR) + "/" + name);
        p = std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
    }
    return p;
}

picture::Bytes bytes(const Picture& p) { return {p->data(), p->size()}; }

// ---- JPEG ------------------------------------------------------------------

void BM_LibjpegPlainDecode(benchmark::State& state, const char* name, bench::PlainOutput out)
{
    const Picture& p = resource(name);
    std::vector<std::uint8_t> pixels;
    for (auto _ : state) {
        // A fresh buffer each time, as a decode into a new picture has.
        pixels = {};
        benchmark::DoNotOptimize(bench::plainJpegDecode(p->data(), p->size(), out, pixels));
    }
}
BENCHMARK_CAPTURE(BM_LibjpegPlainDecode, poster_rgb, "poster.jpg", bench::PlainOutput::Rgb)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LibjpegPlainDecode, poster_bgra, "poster.jpg", bench::PlainOutput::Bgra)
    ->Unit(benchmark::kMillisecond);

void BM_DecodeJpeg(benchmark::State& state, const char* name)
{
    const Picture& p = resource(name);
    for (auto _ : state)
        benchmark::DoNotOptimize(picture::decodeJpeg(bytes(p)));
}
BENCHMARK_CAPTURE(BM_DecodeJpeg, poster, "poster.jpg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeJpeg, weapon, "weapon.jpg")->Unit(benchmark::kMillisecond);

// What a window's first paint calls: format check, decode, the toolkit's image.
void BM_DecodeToQImage(benchmark::State& state, const char* name)
{
    const Picture& p = resource(name);
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::decodeToQImage(p));
}
BENCHMARK_CAPTURE(BM_DecodeToQImage, poster, "poster.jpg")->Unit(benchmark::kMillisecond);

// ---- ICO -------------------------------------------------------------------

void BM_IcoDirectory(benchmark::State& state)
{
    const Picture& p = resource("program.ico");
    for (auto _ : state)
        benchmark::DoNotOptimize(picture::parseIconDirectory(bytes(p)));
}
BENCHMARK(BM_IcoDirectory);

void BM_IcoEntry(benchmark::State& state)
{
    const Picture& p = resource("program.ico");
    const auto directory = picture::parseIconDirectory(bytes(p));
    const auto index = static_cast<std::size_t>(state.range(0));
    if (!directory || index >= directory->entries.size()) {
        state.SkipWithError("no such entry");
        return;
    }
    const picture::IconEntry& e = directory->entries[index];
    state.SetLabel(std::to_string(e.width()) + "x" + std::to_string(e.height()) + " " +
                   std::to_string(picture::iconImageBitsPerPixel(bytes(p), *directory, e)) + " bpp");
    for (auto _ : state)
        benchmark::DoNotOptimize(picture::decodeIconImage(bytes(p), e));
}
BENCHMARK(BM_IcoEntry)->DenseRange(0, 10);

// The two icon sets a start makes: the start window's own, and the program
// icon the secondary windows take.
void BM_WindowIconFromIco(benchmark::State& state)
{
    const Picture& p = resource("program.ico");
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::windowIconFromIco(p));
}
BENCHMARK(BM_WindowIconFromIco);

void BM_BestIconFromIco(benchmark::State& state)
{
    const Picture& p = resource("program.ico");
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::bestIconFromIco(p));
}
BENCHMARK(BM_BestIconFromIco);

// ---- definitions reader ----------------------------------------------------

std::vector<FormSource> programForms()
{
    std::vector<FormSource> forms;
    for (const char* name : {"start_window.toml", "notice_window.toml", "service_window.toml"})
        forms.push_back({name, readFile(std::string(LANSUN_FORM_DIR) + "/" + name)});
    return forms;
}

// As the program resolves a picture: a fresh copy of its bytes each time.
Picture copyOfResource(std::string_view name)
{
    const Picture& p = resource(std::string(name).c_str());
    return std::make_shared<const std::vector<std::uint8_t>>(*p);
}

void BM_ReadDefinitions(benchmark::State& state)
{
    const std::vector<FormSource> forms = programForms();
    std::string error;
    if (!readDefinitions(forms, copyOfResource, {0x010084}, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(readDefinitions(forms, copyOfResource, {0x010084}));
}
BENCHMARK(BM_ReadDefinitions)->Unit(benchmark::kMicrosecond);

void BM_ReadOneForm(benchmark::State& state)
{
    const std::vector<FormSource> forms = programForms();
    const std::vector<FormSource> one{forms[static_cast<std::size_t>(state.range(0))]};
    state.SetLabel(one.front().name);
    // Alone a form has no partner windows to check against; the reader
    // still parses it whole before it looks at the set.
    for (auto _ : state)
        benchmark::DoNotOptimize(readDefinitions(one, copyOfResource, {0x010084}));
}
BENCHMARK(BM_ReadOneForm)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// ---- poster scaling --------------------------------------------------------

QImage posterImage(QImage::Format format)
{
    static const QImage decoded = platform::decodeToQImage(resource("poster.jpg"));
    return format == decoded.format() ? decoded : decoded.convertToFormat(format);
}

void BM_PosterScale(benchmark::State& state, QImage::Format format, Qt::TransformationMode mode, int height)
{
    const QImage source = posterImage(format);
    const QSize target(683 * height / 1024, height);
    for (auto _ : state)
        benchmark::DoNotOptimize(source.scaled(target, Qt::IgnoreAspectRatio, mode));
}
// The decoded poster (straight alpha) into the client area under a window manager's frame.
BENCHMARK_CAPTURE(BM_PosterScale, argb32_smooth_328, QImage::Format_ARGB32, Qt::SmoothTransformation, 328)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PosterScale, argb32_smooth_349, QImage::Format_ARGB32, Qt::SmoothTransformation, 349)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PosterScale, argb32_fast_328, QImage::Format_ARGB32, Qt::FastTransformation, 328)
    ->Unit(benchmark::kMillisecond);
// The same pixels told to be opaque.
BENCHMARK_CAPTURE(BM_PosterScale, rgb32_smooth_328, QImage::Format_RGB32, Qt::SmoothTransformation, 328)
    ->Unit(benchmark::kMillisecond);

// The scaled poster made a pixmap, as the paint draws it.
void BM_PosterScaledToPixmap(benchmark::State& state, QImage::Format format)
{
    const QImage scaled = posterImage(format).scaled(QSize(218, 328), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    for (auto _ : state)
        benchmark::DoNotOptimize(QPixmap::fromImage(scaled));
}
BENCHMARK_CAPTURE(BM_PosterScaledToPixmap, argb32, QImage::Format_ARGB32)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PosterScaledToPixmap, rgb32, QImage::Format_RGB32)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Pixmaps and icons need the toolkit's application object.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
