#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Pellmoor::Platform {

// A 2D image for drawing: CPU pixels (rows from the top) plus the GPU copy,
// uploaded when it is first bound and again after Apply. Without a GL
// context (headless) only the CPU pixels exist and GetNativeHandle reads 0.
class Texture2D {
public:
    enum class Format { RGBA8, R8 };
    enum class Filter { Point, Bilinear };
    enum class Wrap { Clamp, Repeat };

    // A cleared (transparent black) texture; sizes below 1 become 1.
    Texture2D(int width, int height, Format format = Format::RGBA8);
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    // A PNG file as an RGBA texture, shared by everyone who loads the same
    // path; null (logged) when the file cannot be read.
    static std::shared_ptr<Texture2D> Load(const std::string& path);
    // A texture made from RGBA pixels (width * height * 4 bytes); null
    // (logged) when the sizes do not match.
    static std::shared_ptr<Texture2D> FromPixels(int width, int height, std::vector<uint8_t> rgba);

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    int width() const { return _width; }
    int height() const { return _height; }
    Format format() const { return _format; }
    int bytesPerPixel() const { return _format == Format::RGBA8 ? 4 : 1; }

    // The pixels, rows from the top. After changing them call Apply (or
    // ApplyRegion) so the GPU copy follows.
    std::vector<uint8_t>& pixels() { return _pixels; }
    const std::vector<uint8_t>& pixels() const { return _pixels; }
    // Replaces the pixels and size; false (logged, nothing changed) when the
    // byte count does not match.
    bool SetPixels(int width, int height, std::vector<uint8_t> pixels);
    // Marks all pixels for upload.
    void Apply();
    // Marks a rectangle (pixels, top-left origin) for upload; cheaper than a
    // full Apply for glyph atlases that grow a little at a time.
    void ApplyRegion(int x, int y, int width, int height);

    Filter filter() const { return _filter; }
    void SetFilter(Filter f);
    Wrap wrap() const { return _wrap; }
    void SetWrap(Wrap w);

    // The GL texture name with every pending change uploaded; 0 without a
    // GL context. Binding it is the caller's business.
    uint32_t GetNativeHandle();

private:
    std::string _name;
    int _width;
    int _height;
    Format _format;
    Filter _filter = Filter::Bilinear;
    Wrap _wrap = Wrap::Clamp;
    std::vector<uint8_t> _pixels;

    uint32_t _handle = 0;
    uint32_t _generation = 0;  // the GL context the handle belongs to
    bool _dirtyAll = true;
    bool _dirtyParams = true;
    int _dirtyX0 = 0, _dirtyY0 = 0, _dirtyX1 = 0, _dirtyY1 = 0;  // empty when x0 >= x1
};

}  // namespace Pellmoor::Platform
