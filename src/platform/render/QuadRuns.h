#pragma once
// The canvas's quads of one frame, in runs that each become one draw call:
// quads that share a shader and a texture (a plain colour reads none and goes
// with any). Off-screen parts show nothing and are left out. A quad joins an earlier run of its
// kind when nothing added since then overlaps it, so the picture is the one
// drawing order gives with fewer switches between shaders and textures (an
// interface alternates panels, icons and text). A quad inside a mask shows
// only in the mask's clip, which is part of its run; what it overlaps is
// judged by what it can show. A large panel is drawn in pieces: the inside,
// where its rounded shape covers every pixel whole, by a shader that reads
// only its colour (a software rasteriser pays for every input a fragment
// shader reads, at every pixel), and only the bands along its edges by the
// shape's shader. No GL here: QuadBatch draws the runs.

#include "platform/ui/Rect.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <optional>
#include <vector>

namespace platform {

struct Quad {
  enum class Kind { Colour, Glyph, Picture };
  enum class Fill { None = -1, Horizontal = 0, Vertical = 1, Radial360 = 2 };

  Rect rect;  // screen pixels, y up
  glm::vec4 colour{1.0f};
  Kind kind = Kind::Colour;
  unsigned texture = 0;
  glm::vec2 uvMin{0.0f};  // the texture's point at rect.min
  glm::vec2 uvMax{1.0f};
  float cornerRadius = 0.0f;  // pixels
  Fill fill = Fill::None;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1.0f;
  float ringThickness = 0.0f;  // pixels; above 0 the quad is a ring of that width inside its circle
};

// The canvas's shaders. Full draws every quad: panels, pictures, glyphs, fills and rings. The others are
// for the pixels a large plain quad or picture covers whole, where Full's coverage would be 1 at each: Solid
// paints its colour, PictureInside its colour times its texture, and Opaque is Solid for an opaque colour,
// drawn without blending (which would give that colour exactly), so that the rasteriser neither reads what
// is below nor keeps work for tiles that the piece hides whole.
enum class QuadShader { Full, Solid, PictureInside, Opaque };

class QuadRuns {
 public:
  static constexpr std::size_t kShaderCount = 4;
  // rect min and size, the uv corners, colour, corner radius, kind, fill method and origin, clockwise, amount,
  // ring, then where the piece's min lies in its whole quad and that quad's size (the shape is the whole's)
  static constexpr std::size_t kFloatsPerQuad = 23;
  // A plain quad or a picture is cut into pieces only when the inside it paints solid is at least this many
  // pixels. Below that the pieces save fewer pixels of the full shader than they cost: each shader between
  // two runs of the full one splits a run and adds a program switch and a draw, which a software rasteriser
  // pays for in state checks and shader lookups, and the small widgets of a HUD are where most of them came from.
  static constexpr float kSplitArea = 8192.0f;

  // The pixels a clip lets through: its rectangle out to whole pixels, as a scissor box.
  struct Scissor {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Scissor&) const = default;
  };
  static Scissor ScissorOf(const Rect& clip);

  struct Run {
    QuadShader shader;
    unsigned texture;              // 0 while no quad of the run reads one
    std::optional<Scissor> clip;   // nothing: everywhere
    Rect bounds;                   // around every quad of the run, as far as each can show
    std::vector<float> quads;      // their instance data, kFloatsPerQuad each
  };

  // The shader for the pixels of `quad` that its shape covers whole; nothing when it has no such inside
  // (glyphs, fills short of full, rings), and the full shader draws it all.
  static std::optional<QuadShader> InsideShaderFor(const Quad& quad);
  // The pixels of a quad where its rounded shape covers each whole, as a rectangle on whole pixels; nothing
  // when there is none. Its shape's coverage is 1 at each of them.
  static std::optional<Rect> SolidInside(const Quad& quad);

  // `screen`: the pixels drawn to, outside which a quad shows nothing and is left out; nothing: no bound.
  void Clear(const std::optional<Rect>& screen = std::nullopt) {
    runs_.clear();
    clip_.reset();
    screen_ = screen;
  }
  // Quads added from now on show only inside `clip` (screen pixels); nothing: everywhere.
  void SetClip(const std::optional<Rect>& clip) { clip_ = clip ? std::optional(ScissorOf(*clip)) : std::nullopt; }
  // A quad without a texture of its own is shaded with `whiteTexture`; one filled to nothing is left out.
  void Add(const Quad& quad, unsigned whiteTexture);
  const std::vector<Run>& runs() const { return runs_; }

 private:
  // What of `rect` the clip and the screen let show; empty (min at max) when nothing.
  Rect Shown(const Rect& rect) const;
  // One instance: it rasterises `piece` (all of `quad`, or a part of it) and shades it as `quad`.
  void AddPiece(QuadShader shader, unsigned texture, const Quad& quad, const Rect& piece);

  std::vector<Run> runs_;
  std::optional<Scissor> clip_;
  std::optional<Rect> screen_;
};

}  // namespace platform
