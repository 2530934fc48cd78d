/*
 * Keeps the window's setup, model and picture together and turns pictures into the bytes the page
 * takes. TakeSetup comes first, as it makes the model and the controls from the setup; RunField
 * then draws the field and records it step by step through the picture's marks of changed rows.
 * UpdateRgba and UpdateBmp give the picture as shown, with any overlay, whereas a run's steps hold
 * rows of the base picture.
 */
#include "web/page_window.h"

#include "model/field.h"
#include "picture/bmp.h"
#include "picture/scene.h"

namespace {

constexpr std::uint8_t Opaque = 255;

// The rows drawn into since the last call, appended to the run as one step.
void TakeStep(PageWindow& window, const std::int32_t progress)
{
    FieldRun& run = window.run;
    Picture& picture = window.picture;
    const std::int32_t width = picture.Width();
    FieldStep step{progress, static_cast<std::int32_t>(run.rows.size()), 0};
    for (std::int32_t y = 0; y < picture.Height(); ++y) {
        if (!picture.RowChanged(y))
            continue;
        run.rows.push_back(y);
        // Rows and pixels grow together, so entry k of run.rows has its pixels at byte k * width *
        // 4: entry 3 at width 100 starts at 1200. The offset is kept rather than a pointer, since
        // the resize may move the buffer.
        const std::size_t at = run.rgba.size();
        run.rgba.resize(at + static_cast<std::size_t>(width) * 4);
        ToRgba(picture.Pixels().data() + static_cast<std::ptrdiff_t>(y) * width, width, run.rgba.data() + at);
        ++step.rowCount;
    }
    // Clears the marks, so the next step reports just what is drawn after this one.
    picture.ChangeSeen();
    run.steps.push_back(step);
}

} // namespace

PageWindow::PageWindow() : picture(DesignedPictureWidth, DesignedPictureHeight)
{
    // Needs the picture already built, because the model is made to its width and height.
    TakeSetup(*this, setup);
    RedrawScene(model, picture);
}

void ToRgba(const Colour* const colours, const std::int32_t count, std::uint8_t* out)
{
    for (std::int32_t n = 0; n < count; ++n) {
        *out++ = RedOf(colours[n]);
        *out++ = GreenOf(colours[n]);
        *out++ = BlueOf(colours[n]);
        *out++ = Opaque;
    }
}

void RunField(PageWindow& window, const std::function<void(std::int32_t)>& done)
{
    window.run.steps.clear();
    window.run.rows.clear();
    window.run.rgba.clear();
    // Marks left from earlier drawing would otherwise put rows into the first step that this run
    // did not write.
    window.picture.ChangeSeen();
    const auto step = [&](const std::int32_t progress) {
        TakeStep(window, progress);
        // TakeStep has already appended the step, so its number is the last index, 0 for the
        // first.
        if (done)
            done(static_cast<std::int32_t>(window.run.steps.size()) - 1);
    };
    ComputeField(window.model, window.picture, step);
    step(FieldStep::NoProgress);
}

void LoadRgba(PageWindow& window, const std::uint8_t* rgba)
{
    Picture& picture = window.picture;
    std::vector<Colour> row(static_cast<std::size_t>(picture.Width()));
    for (std::int32_t y = 0; y < picture.Height(); ++y) {
        for (Colour& c : row) {
            // Red is the lowest byte: 1, 2, 3 gives 0x030201. The fourth byte, alpha, is skipped.
            c = static_cast<Colour>(rgba[0]) | static_cast<Colour>(rgba[1]) << 8 | static_cast<Colour>(rgba[2]) << 16;
            rgba += 4;
        }
        picture.SetPixels(0, y, row.data(), picture.Width());
    }
}

void TakeSetup(PageWindow& window, const Setup& setup)
{
    window.setup = setup;
    window.model = ModelOf(setup, window.picture.Width(), window.picture.Height());
    // Its mirrors' radii at once: the frames' sums and the ray read them
    // without a redraw first.
    UpdateRadii(window.model);
    // Read back from the new model, so that caches keyed by the controls compare against what the
    // model really uses.
    window.controls = window.model.Inputs();
}

void UpdateRgba(PageWindow& window)
{
    const Picture& picture = ShownPicture(window.teaching, window.setup, window.model, window.picture);
    window.rgba.resize(static_cast<std::size_t>(picture.Width()) * static_cast<std::size_t>(picture.Height()) * 4);
    ToRgba(picture.Pixels().data(), picture.Width() * picture.Height(), window.rgba.data());
}

void UpdateBmp(PageWindow& window)
{
    window.bmp = EncodeBmp(ShownPicture(window.teaching, window.setup, window.model, window.picture));
}
