/*
 * Turns the active canvases into one batch of quads per frame. Draw fixes the screen size first,
 * since the batch and the cover search are given it, then sends each canvas through DrawTree,
 * which passes images to DrawImage and texts to DrawText, or from there to DrawField when they are
 * being edited. The walk shares two pieces of state: clip_, narrowed on the way into a mask and
 * put back on the way out, and cover_, which holds drawing back until the panel that hides the
 * rest is reached. Quads are added back to front between the batch's Begin and End.
 */
#include "platform/render/CanvasRenderer.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/TextFit.h"
#include "platform/render/TextLayout.h"
#include "platform/render/Window.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScreenCover.h"
#include "platform/ui/Text.h"
#include "platform/web/Picture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {
namespace {

constexpr glm::vec4 kBackground{0.98f, 0.95f, 0.89f, 1.0f};

// The type is tested first, so a fill method left on an image of another type has no effect.
Quad::Fill FillOf(const Image& image) {
  if (image.type() != Image::Type::Filled) return Quad::Fill::None;
  switch (image.fillMethod()) {
    case Image::FillMethod::Horizontal:
      return Quad::Fill::Horizontal;
    case Image::FillMethod::Vertical:
      return Quad::Fill::Vertical;
    case Image::FillMethod::Radial360:
      return Quad::Fill::Radial360;
  }
  return Quad::Fill::None;
}

// A panel as large as the screen has no visible corners to round, and rounding them would show the background.
bool CoversScreen(const Rect& rect, glm::ivec2 screen) {
  // Edges may touch: on a 1920 by 1080 screen a rect from (0, 0) to (1920, 1080) covers it, one
  // that ends at 1919.5 does not.
  return rect.min.x <= 0.0f && rect.min.y <= 0.0f && rect.max.x >= static_cast<float>(screen.x) &&
         rect.max.y >= static_cast<float>(screen.y);
}

// A picture whose pixels do not match its size is drawn as its colour alone, never read past its end.
bool IsWhole(const Picture& picture) {
  // Four elements a pixel, so 64 by 32 needs exactly 8192. The sides are tested first because a
  // negative one would become a huge std::size_t in the cast.
  return picture.width > 0 && picture.height > 0 &&
         picture.rgba.size() == static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4;
}

// One glyph with its pen at `at`.
Quad GlyphQuadAt(const GlyphQuad& glyph, glm::vec2 at, glm::vec4 colour, const GlyphAtlas& atlas) {
  return Quad{.rect = {at + glyph.min, at + glyph.max},
              .colour = colour,
              .kind = Quad::Kind::Glyph,
              .texture = atlas.texture(),
              .uvMin = glyph.uvMin,
              .uvMax = glyph.uvMax};
}

// With no outer clip the inner rect stands alone. Rects that do not meet give an empty rect, not
// an inverted one: 0 to 100 against 150 to 200 gives 150 to 150.
Rect Intersect(const std::optional<Rect>& outer, const Rect& inner) {
  if (!outer) return inner;
  const glm::vec2 min = glm::max(outer->min, inner.min);
  return Rect{min, glm::max(min, glm::min(outer->max, inner.max))};
}

}  // namespace

// A missing batch fails the whole renderer, but a missing font does not: the text methods return
// early without one, and images are still drawn.
std::unique_ptr<CanvasRenderer> CanvasRenderer::Create() {
  auto batch = QuadBatch::Create();
  if (!batch) return nullptr;
  return std::unique_ptr<CanvasRenderer>(new CanvasRenderer(std::move(batch), Font::LoadGameFont()));
}

CanvasRenderer::~CanvasRenderer() = default;

// The hook keeps the addresses of this renderer and of the window, so both must live for as long
// as it can run.
FrameHookToken CanvasRenderer::Attach(Engine& engine, Window& window) {
  return engine.AddFrameHook(FramePhase::Draw, [this, &window](double) {
    Draw(window);
    window.Present();
  });
}

void CanvasRenderer::Draw(Window& window) { Draw(window.drawableSize()); }

void CanvasRenderer::Draw(glm::ivec2 screen) {
  screen_ = screen;
  // A screen without area ends the frame before the canvases are told its size and before the
  // batch is opened.
  if (screen_.x < 1 || screen_.y < 1) return;
  Canvas::SetScreenSize(screen_.x, screen_.y);
  // With a camera the scene renderer has cleared and drawn the world already, and the interface goes over it.
  if (Camera::main() == nullptr) {
    glClearColor(kBackground.r, kBackground.g, kBackground.b, kBackground.a);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  batch_->Begin(screen_);
  clip_.reset();
  // Looked up anew each frame: a cover the last walk did not reach would still be set, and its
  // image may be gone by now.
  cover_ = ScreenCover::Find(screen_);
  for (Canvas* canvas : Canvas::InDrawOrder()) {
    if (canvas->isActiveAndEnabled()) DrawTree(canvas->gameObject(), RectLayout::OfCanvas(*canvas));
  }
  // The batch is closed before unused pictures are dropped, so no texture goes while this frame's
  // quads may still name it.
  batch_->End();
  pictures_.DropUnused();
}

// Paints the object's images, then its texts, then its children, so children lie over their
// parent. The mask is set after the object's own graphics and therefore clips its children alone.
void CanvasRenderer::DrawTree(GameObject& object, const RectPlacement& placement) {
  // A disabled canvas draws nothing, even inside another canvas.
  if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas != nullptr && !canvas->enabled()) return;
  for (const Image* image : object.GetComponents<Image>()) {
    if (!image->isActiveAndEnabled()) continue;
    // Below a panel that hides the whole screen nothing shows: drawing resumes at the panel.
    if (cover_ != nullptr && image != cover_) continue;
    // Reached with no cover pending or at the cover itself; from here on the rest of the walk
    // draws, later canvases included.
    cover_ = nullptr;
    DrawImage(*image, placement);
  }
  for (const Text* text : object.GetComponents<Text>()) {
    // A text does not lift the cover, but one on the cover's own object is drawn, since the images
    // came first.
    if (text->isActiveAndEnabled() && cover_ == nullptr) DrawText(*text, placement);
  }
  const RectMask* mask = object.GetComponent<RectMask>();
  const bool clips = mask != nullptr && mask->isActiveAndEnabled();
  // Kept as a copy for this level, so nested masks each narrow what they inherited and hand it
  // back unchanged to the siblings that follow. Masks are applied even while the cover is pending,
  // as it may be among the children.
  const std::optional<Rect> outer = clip_;
  if (clips) {
    clip_ = Intersect(outer, placement.screenRect());
    batch_->SetClip(clip_);
  }
  for (const auto& [child, childPlacement] : RectLayout::Children(object, placement)) DrawTree(*child, childPlacement);
  if (clips) {
    clip_ = outer;
    batch_->SetClip(clip_);
  }
}

void CanvasRenderer::DrawImage(const Image& image, const RectPlacement& placement) {
  const Rect rect = placement.screenRect();
  if (image.color().a <= 0.0f || rect.width() <= 0.0f || rect.height() <= 0.0f) return;
  Quad quad{.rect = rect, .colour = image.color()};
  if (image.sprite() && IsWhole(*image.sprite())) {
    const PictureAtlas::Placed placed = pictures_.Place(image.sprite());
    quad.kind = Quad::Kind::Picture;
    quad.texture = placed.texture;
    // Pictures are stored top row first, and the quad's minimum is its bottom left.
    quad.uvMin = {placed.uvTopLeft.x, placed.uvBottomRight.y};
    // Only v is swapped: a picture placed from (0.25, 0) to (0.5, 0.25) gives a uvMin of (0.25,
    // 0.25) and a uvMax of (0.5, 0).
    quad.uvMax = {placed.uvBottomRight.x, placed.uvTopLeft.y};
  }
  // Canvas units become pixels here: at 1.5 pixels per unit the radius is 36.
  quad.cornerRadius = CoversScreen(rect, screen_) ? 0.0f : kCornerRadius * placement.pixelsPerUnit;
  quad.fill = FillOf(image);
  // A radial fill with no picture of its own is drawn as the progress ring it stands for.
  if (quad.fill == Quad::Fill::Radial360 && quad.kind == Quad::Kind::Colour) {
    // Must follow the panel radius, which it replaces. A square with sides of 100 gets a radius of
    // 50, which makes it a circle, and a ring 16 thick.
    const float side = std::min(rect.width(), rect.height());
    quad.cornerRadius = side * 0.5f;
    quad.ringThickness = side * kRingThickness;
  }
  quad.fillOrigin = image.fillOrigin();
  quad.fillClockwise = image.fillClockwise();
  quad.fillAmount = image.fillAmount();
  batch_->Add(quad);
}

// Fields branch off before the test for empty text, because an empty field still has a caret to
// show.
void CanvasRenderer::DrawText(const Text& text, const RectPlacement& placement) {
  if (text.editing().field) {
    DrawField(text, placement);
    return;
  }
  if (!font_ || text.text().empty() || text.color().a <= 0.0f) return;
  const Rect box = TextFit::Box(text, placement);
  const std::u32string glyphs = TextLayout::DecodeUtf8(text.text());
  const float pixelSize = TextFit::PixelSize(text, glyphs, *font_, box, placement);
  // The atlas is chosen by whole pixels, the fraction cut off, while wrapping and placing take the
  // size as it is.
  const GlyphAtlas* atlas = font_->AtlasFor(static_cast<int>(pixelSize));
  if (atlas == nullptr) return;
  std::vector<TextLine> lines = TextLayout::Wrap(glyphs, *font_, pixelSize, box.width());
  TextLayout::Place(lines, *font_, pixelSize, box, text.alignment());
  for (const TextLine& line : lines) {
    glm::vec2 pen = line.origin;
    for (char32_t c : line.glyphs) {
      const GlyphQuad* glyph = atlas->Find(Font::Drawn(c));
      if (glyph == nullptr) continue;
      // Only the drawn x is rounded; the pen keeps its fraction so that errors do not add up.
      // Advances of 10.4 draw at 0, 10, 21 and 31.
      batch_->Add(GlyphQuadAt(*glyph, {std::round(pen.x), pen.y}, text.color(), *atlas));
      pen.x += glyph->advance;
    }
  }
}

// Lays the text out as one unwrapped line and reads the selection, the glyphs and the caret from a
// single table, stops, which has one entry more than there are characters.
void CanvasRenderer::DrawField(const Text& text, const RectPlacement& placement) {
  if (!font_) return;
  const Text::Editing& editing = text.editing();
  const Rect box = TextFit::Box(text, placement);
  const float pixelSize = TextFit::FieldPixelSize(text, *font_, box, placement);
  const GlyphAtlas* atlas = font_->AtlasFor(static_cast<int>(pixelSize));
  if (atlas == nullptr) return;
  const std::u32string glyphs = TextLayout::DecodeUtf8(text.text());
  // Where each caret position stands along the line, before scrolling.
  std::vector<float> stops{0.0f};
  for (char32_t c : glyphs) {
    const GlyphQuad* glyph = atlas->Find(Font::Drawn(c));
    // A character without a glyph repeats the last stop, so indices still match characters:
    // advances of 10, none and 12 give 0, 10, 10, 22.
    stops.push_back(stops.back() + (glyph != nullptr ? glyph->advance : 0.0f));
  }
  std::vector<TextLine> line{TextLine{glyphs, stops.back()}};
  // Only the height of the placed origin is used below; x comes from the box and the scroll.
  TextLayout::Place(line, *font_, pixelSize, box, Alignment::MiddleLeft);
  const float caretWidth = std::max(2.0f, std::round(pixelSize * 0.06f));
  const int caret = std::clamp(editing.caret, 0, static_cast<int>(glyphs.size()));
  // Scrolled so the caret stays inside the box's right edge.
  const float scroll = std::max(0.0f, stops[static_cast<std::size_t>(caret)] - (box.width() - caretWidth));
  // In a box 200 wide with a caret 3 wide, a caret stop at 250 scrolls by 53, which puts the
  // caret's right edge on the box's.
  const float left = box.min.x - scroll;
  for (float& stop : stops) stop = std::round(left + stop);
  const float ascent = font_->ascent() * pixelSize;
  const float lineHeight = font_->lineHeight() * pixelSize;
  // Y grows upwards: with an ascent of 40 and a line height of 50 the line's bottom lies 10 below
  // the baseline.
  const float bottom = line[0].origin.y + ascent - lineHeight;
  // Sets x only. A stretch wholly outside the box comes out with its ends crossed or equal, and
  // the width test before Add drops it.
  const auto clipped = [&box](float from, float to) { return Rect{{std::max(from, box.min.x), 0}, {std::min(to, box.max.x), 0}}; };
  if (editing.focused && editing.anchor != editing.caret) {
    const auto [from, to] = std::minmax(caret, std::clamp(editing.anchor, 0, static_cast<int>(glyphs.size())));
    Rect shade = clipped(stops[static_cast<std::size_t>(from)], stops[static_cast<std::size_t>(to)]);
    shade.min.y = bottom;
    shade.max.y = bottom + lineHeight;
    if (shade.max.x > shade.min.x) batch_->Add(Quad{.rect = shade, .colour = editing.selectionColour});
  }
  // Clear text skips its glyphs here, while the selection and the caret, which have colours of
  // their own, still show.
  for (std::size_t k = 0; k < glyphs.size() && text.color().a > 0.0f; ++k) {
    const GlyphQuad* glyph = atlas->Find(Font::Drawn(glyphs[k]));
    // A glyph that would stick out of the field is left out, so the line never runs over its frame.
    if (glyph == nullptr || stops[k] < box.min.x - 0.5f || stops[k + 1] > box.max.x + 0.5f) continue;
    batch_->Add(GlyphQuadAt(*glyph, {stops[k], line[0].origin.y}, text.color(), *atlas));
  }
  if (editing.focused && editing.caretShown) {
    const float x = std::min(stops[static_cast<std::size_t>(caret)], box.max.x - caretWidth);
    batch_->Add(Quad{.rect = {{x, bottom + lineHeight * 0.1f}, {x + caretWidth, bottom + lineHeight * 0.9f}},
                     .colour = editing.caretColour});
  }
  // Handed over last, as everything above reads the table. By now the stops include the scroll and
  // are whole screen pixels.
  text.SetCaretStops(std::move(stops));
}

}  // namespace platform
