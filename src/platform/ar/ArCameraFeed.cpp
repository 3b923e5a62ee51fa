/*
 * Draws a simulated room as the picture a phone's camera would give, and leaves the room's depth
 * in the window for what is drawn after it. Attach hooks Draw into the frame's Draw phase; Draw
 * gives up early without a session, an active camera or a window area, then calls Build, which
 * does its work once, and Resize for the half-size target. The room is shaded into that target
 * only when the size or the view has changed. Each drawn frame then lays down the room's depth at
 * full size and spreads the stored picture over the screen with the lens effects. Both room passes
 * share one vertex array and one vertex shader, so picture and depth agree.
 */
#include "platform/ar/ArCameraFeed.h"

#include "platform/ar/ArCameraPose.h"
#include "platform/ar/ArRoom.h"
#include "platform/ar/ArSession.h"
#include "platform/core/Log.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/Window.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {
namespace {

// Position, normal, tint, the piece's own coordinates and the material: one vertex.
struct FeedVertex {
  // In world space: AddPiece has already applied the piece's size, turn and place, so the shaders
  // need no model matrix.
  glm::vec3 position;
  // In world space and of unit length; the fragment shader normalises it again, because
  // interpolation across a triangle can shorten it.
  glm::vec3 normal;
  // Only some materials use this tint (7, 11, 12, 13 and 17 in surfaceOf); for the others it has
  // no effect.
  glm::vec3 colour;
  // The mesh's coordinates before size, turn and place. The rug, the painting and the puffy edges
  // in the fragment shader take a piece to run from -0.5 to 0.5 here, whatever its real size.
  glm::vec3 local;
  // The ArMaterial value as a float, so that the whole vertex is floats. The vertex shader turns
  // it back into an integer by adding 0.5 and cutting, and passes it on flat, so it is not blended
  // across a triangle. It picks the branch in surfaceOf, so the enum and those numbers must change
  // together; a number without a branch gives a plain light grey.
  float material;
};

// Used by both the room and the depth program. The layout locations must match the Attribute calls
// in Build. The push moves each vertex straight away from the eye, so it keeps its place on the
// screen and only its depth grows: with a push of 0.015, a point 2 units away is drawn as if at
// 2.015. vWorld keeps the unmoved position, so the light and the patterns do not shift with it.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec3 colour;
layout(location = 3) in vec3 local;
layout(location = 4) in float material;
uniform mat4 viewProjection;
uniform vec3 eye;
uniform float depthPush;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vColour;
out vec3 vLocal;
flat out int vMaterial;
void main() {
  vWorld = position;
  vNormal = normal;
  vColour = colour;
  vLocal = local;
  vMaterial = int(material + 0.5);
  // The room's depth lies a little behind its surfaces, so a paw on the floor
  // or an outline just above it is never cut by the floor itself.
  vec3 away = position - eye;
  float distance = max(length(away), 0.001);
  gl_Position = viewProjection * vec4(position + away / distance * depthPush, 1.0);
}
)";

// Colours are worked in linear light and tone-mapped like a phone's picture.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec3 vColour;
in vec3 vLocal;
flat in int vMaterial;
uniform vec3 eye;
uniform vec3 towardsSun;
uniform vec2 windowZ;
uniform vec2 windowY;
uniform vec3 roomMin;
uniform vec3 roomMax;
uniform vec3 tableMin;
uniform vec3 tableMax;
uniform vec3 sofaMin;
uniform vec3 sofaMax;
uniform vec3 lampBulb;
uniform float exposure;
out vec4 fragment;

float hash(vec2 p) {
  vec3 q = fract(vec3(p.xyx) * 0.1031);
  q += dot(q, q.yzx + 33.33);
  return fract((q.x + q.y) * q.z);
}
float noise(vec2 p) {
  vec2 i = floor(p);
  vec2 f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), u.x), mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), u.x), u.y);
}
float fbm(vec2 p) {
  float value = 0.0;
  float amplitude = 0.5;
  for (int octave = 0; octave < 3; ++octave) {
    value += amplitude * noise(p);
    p = p * 2.03 + vec2(17.1, 9.7);
    amplitude *= 0.5;
  }
  return value;
}
vec3 linear(vec3 srgb) { return pow(srgb, vec3(2.2)); }
// A rectangle's signed distance: negative inside.
float box2(vec2 p, vec2 low, vec2 high) {
  vec2 centre = (low + high) * 0.5;
  vec2 d = abs(p - centre) - (high - low) * 0.5;
  return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0);
}
float box3(vec3 p, vec3 low, vec3 high) {
  vec3 centre = (low + high) * 0.5;
  vec3 d = abs(p - centre) - (high - low) * 0.5;
  return length(max(d, 0.0)) + min(max(d.x, max(d.y, d.z)), 0.0);
}
// Soft inside-ness of a span, with an edge `soft` wide.
float inside(float x, float low, float high, float soft) {
  return smoothstep(low - soft, low + soft, x) * (1.0 - smoothstep(high - soft, high + soft, x));
}
// A thin line's coverage: smooth at any distance, and fainter where it is finer
// than a pixel, as a real line seen far off is, so it never breaks into dashes.
float seam(float distanceToLine, float width) {
  float footprint = fwidth(distanceToLine) + 0.0004;
  float line = 1.0 - smoothstep(width - footprint, width + footprint, distanceToLine);
  return line * clamp(2.0 * width / footprint, 0.0, 1.0);
}

// Oak boards along the room, each board its own shade, with grain and joints.
vec3 floorBoards(vec2 p) {
  const float width = 0.125;
  const float boardLength = 1.4;
  float row = floor(p.x / width);
  float along = p.y + hash(vec2(row, 3.1)) * 4.0;
  float board = floor(along / boardLength);
  vec2 id = vec2(row, board);
  float tone = hash(id);
  vec3 wood = mix(vec3(0.62, 0.46, 0.31), vec3(0.72, 0.55, 0.38), tone) * (0.94 + 0.1 * hash(id + 7.0));
  float grain = fbm(vec2(p.x * 55.0 + tone * 13.0, along * 3.5));
  float streak = noise(vec2(p.x * 220.0 + tone * 50.0, along * 1.2));
  wood *= 0.84 + 0.22 * grain + 0.06 * streak;
  if (hash(id + 11.0) > 0.9) {
    float knot = smoothstep(0.025, 0.0, length((fract(vec2(p.x / width, along / boardLength)) - vec2(0.5, hash(id + 3.0))) * vec2(width, boardLength) * vec2(1.0, 0.35)));
    wood *= 1.0 - 0.3 * knot;
  }
  float side = min(fract(p.x / width), 1.0 - fract(p.x / width)) * width;
  float end = min(fract(along / boardLength), 1.0 - fract(along / boardLength)) * boardLength;
  wood *= 1.0 - 0.45 * max(seam(side, 0.0012), seam(end, 0.001));
  return linear(wood);
}

// A worn wool rug: a faded navy border with a running vine round a dusty red field of small lozenges.
vec3 rug(vec2 uv, vec2 size) {
  vec2 m = uv * size;
  vec2 toEdge = min(m, size - m);
  float edge = min(toEdge.x, toEdge.y);
  float along = toEdge.x < toEdge.y ? m.y : m.x;
  vec3 red = vec3(0.52, 0.22, 0.18);
  vec3 navy = vec3(0.16, 0.19, 0.28);
  vec3 cream = vec3(0.80, 0.74, 0.61);
  vec3 ochre = vec3(0.70, 0.52, 0.30);
  float s = 0.005;
  vec3 c = navy;
  c = mix(c, cream, inside(edge, 0.045, 0.06, s));
  float vine = 0.105 + 0.025 * sin(along * 18.0);
  c = mix(c, ochre, (1.0 - smoothstep(0.007, 0.007 + s, abs(edge - vine))) * inside(edge, 0.06, 0.15, s));
  float bud = length(vec2(fract(along * 18.0 / 6.2832) - 0.5, (edge - 0.105) * 6.0));
  c = mix(c, red * 1.1, (1.0 - smoothstep(0.12, 0.16, bud)) * inside(edge, 0.06, 0.15, s));
  c = mix(c, cream, inside(edge, 0.15, 0.165, s));
  vec2 q = m - size * 0.5;
  vec3 field = red * (0.92 + 0.14 * noise(vec2(q.x * 1.5, 0.0)));
  vec2 cell = fract(q * vec2(5.5, 5.5)) - 0.5;
  float diamond = abs(cell.x) + abs(cell.y);
  field = mix(field, navy * 1.2, 1.0 - smoothstep(0.1, 0.1 + s * 6.0, diamond));
  field = mix(field, ochre, 1.0 - smoothstep(0.035, 0.035 + s * 5.0, diamond));
  field = mix(field, cream * 0.9, (1.0 - smoothstep(0.015, 0.015 + s * 5.0, abs(diamond - 0.27))) * 0.8);
  float medallion = length(q * vec2(0.9, 1.3));
  field = mix(field, navy, (1.0 - smoothstep(0.26, 0.26 + s, medallion)) * 0.85);
  field = mix(field, ochre, 1.0 - smoothstep(0.012, 0.012 + s, abs(medallion - 0.2)));
  c = mix(c, field, smoothstep(0.165, 0.165 + s, edge));
  float pile = 0.84 + 0.18 * noise(m * 220.0) + 0.14 * noise(m * 7.0);
  float worn = 1.0 + 0.18 * smoothstep(0.5, 0.85, noise(m * 1.6 + 3.0));
  return linear(mix(c, vec3(dot(c, vec3(0.33))), 0.12) * pile * worn);
}

vec3 walnut(vec2 p) {
  float grain = fbm(vec2(p.x * 3.0, p.y * 60.0 + fbm(p * 5.0) * 8.0));
  vec3 wood = mix(vec3(0.30, 0.18, 0.10), vec3(0.46, 0.29, 0.17), grain);
  return linear(wood * (0.92 + 0.1 * noise(p * vec2(20.0, 300.0))));
}

vec3 lightOak(vec2 p) {
  float grain = fbm(vec2(p.x * 4.0, p.y * 50.0));
  return linear(mix(vec3(0.66, 0.52, 0.37), vec3(0.78, 0.64, 0.47), grain));
}

vec3 fabric(vec2 p, vec3 base) {
  float weave = 0.9 + 0.1 * noise(p * 260.0) + 0.08 * (noise(p * 14.0) - 0.5);
  return linear(base * weave);
}

// The garden through the window, far brighter than the room: sky, trees and a lawn.
vec3 outdoors(vec2 p) {
  float y = p.y;
  vec3 sky = mix(vec3(0.78, 0.86, 0.95), vec3(0.55, 0.7, 0.9), smoothstep(1.4, 2.4, y));
  float trees = smoothstep(0.45, 0.6, fbm(vec2(p.x * 1.8, y * 2.2)) + (1.55 - y) * 0.5);
  vec3 leaves = mix(vec3(0.32, 0.45, 0.25), vec3(0.55, 0.68, 0.36), fbm(p * 6.0));
  vec3 c = mix(sky, leaves, trees);
  c = mix(c, vec3(0.45, 0.62, 0.3), smoothstep(1.0, 0.85, y));
  return linear(c) * 3.2;
}

// An abstract print: warm ground with soft discs and a band, and the paper's tooth.
vec3 painting(vec2 uv) {
  vec3 c = vec3(0.9, 0.85, 0.76);
  c = mix(c, vec3(0.85, 0.55, 0.25), 1.0 - smoothstep(0.22, 0.235, length((uv - vec2(0.34, 0.58)) * vec2(1.5, 1.0))));
  c = mix(c, vec3(0.2, 0.42, 0.45), 1.0 - smoothstep(0.16, 0.175, length((uv - vec2(0.66, 0.4)) * vec2(1.5, 1.0))));
  c = mix(c, vec3(0.62, 0.25, 0.2), inside(uv.y, 0.16, 0.22, 0.006) * inside(uv.x, 0.1, 0.9, 0.006));
  c = mix(c, vec3(0.15, 0.15, 0.2), inside(uv.x, 0.5, 0.51, 0.002) * inside(uv.y, 0.28, 0.85, 0.002));
  return linear(c * (0.94 + 0.08 * noise(uv * 400.0)));
}

vec2 faceCoordinates(vec3 p, vec3 n) {
  vec3 a = abs(n);
  if (a.y > a.x && a.y > a.z) return p.xz;
  if (a.x > a.z) return p.zy;
  return p.xy;
}

// The shade soft things get towards their edges, so cushions look filled.
float puffy(vec3 local, vec3 n) {
  vec3 a = abs(n);
  vec2 onFace = a.y > a.x && a.y > a.z ? local.xz : a.x > a.z ? local.zy : local.xy;
  float toEdge = 0.5 - max(abs(onFace.x), abs(onFace.y));
  return 0.72 + 0.28 * smoothstep(0.0, 0.18, toEdge);
}

struct Surface {
  vec3 albedo;
  vec3 glow;
  float gloss;
  float shine;
};

Surface surfaceOf(int m, vec3 p, vec3 n, vec3 local, vec3 tint) {
  vec2 uv = faceCoordinates(p, n);
  Surface s = Surface(vec3(0.8), vec3(0.0), 0.0, 8.0);
  if (m == 0) { s.albedo = floorBoards(p.xz); s.gloss = 0.35; s.shine = 60.0; }
  else if (m == 1) { s.albedo = linear(vec3(0.86, 0.84, 0.79) * (0.97 + 0.04 * fbm(uv * 5.0) + 0.015 * noise(uv * 240.0))); }
  else if (m == 2) { s.albedo = linear(vec3(0.93, 0.93, 0.91)); }
  else if (m == 3) { s.albedo = linear(vec3(0.94, 0.93, 0.9)); s.gloss = 0.25; s.shine = 40.0; }
  else if (m == 4) { s.albedo = rug(local.xz + 0.5, vec2(2.6, 1.8)); }
  else if (m == 5) { s.albedo = walnut(uv); s.gloss = 0.4; s.shine = 70.0; }
  else if (m == 6) { s.albedo = fabric(uv, vec3(0.34, 0.4, 0.46)) * puffy(local, n); }
  else if (m == 7) { s.albedo = fabric(uv, vec3(0.4, 0.46, 0.52) * tint) * puffy(local, n); }
  else if (m == 8) { s.albedo = vec3(0.0); s.glow = outdoors(vec2(p.z, p.y)); }
  else if (m == 9) { s.albedo = linear(vec3(0.92, 0.92, 0.9)); s.gloss = 0.2; s.shine = 30.0; }
  else if (m == 10) {
    float folds = 0.82 + 0.18 * sin(p.z * 70.0 + fbm(vec2(p.z * 6.0, p.y)) * 3.0);
    s.albedo = linear(vec3(0.87, 0.82, 0.72) * folds * (0.95 + 0.05 * noise(uv * 300.0)));
  }
  else if (m == 11) { s.albedo = linear(vec3(0.72, 0.4, 0.26) * tint * (0.9 + 0.12 * fbm(uv * 12.0))); }
  else if (m == 12) { s.albedo = linear(tint * (0.75 + 0.35 * fbm(uv * 18.0))); s.gloss = 0.15; s.shine = 20.0; }
  else if (m == 13) { s.albedo = linear(vec3(0.16) * tint); s.gloss = 0.6; s.shine = 90.0; }
  else if (m == 14) { s.albedo = linear(vec3(0.92, 0.88, 0.78)); s.glow = linear(vec3(1.0, 0.82, 0.55)) * 0.35; }
  else if (m == 15) { s.albedo = linear(vec3(0.06)); s.gloss = 0.3; s.shine = 50.0; }
  else if (m == 16) { s.albedo = painting(local.xy + 0.5); }
  else if (m == 17) {
    vec3 c = tint;
    if (n.y > 0.5 || abs(n.z) > 0.5) c = mix(c, vec3(0.9, 0.87, 0.78), abs(n.z) > 0.5 ? 0.0 : 0.85);
    float band = inside(local.y, 0.32, 0.38, 0.01) + inside(local.y, -0.4, -0.36, 0.01);
    if (n.x < -0.5) c = mix(c, vec3(0.8, 0.65, 0.3), band * 0.7);
    s.albedo = linear(c * (0.92 + 0.1 * noise(uv * 120.0)));
    s.gloss = 0.1; s.shine = 20.0;
  }
  else if (m == 18) { s.albedo = lightOak(uv); s.gloss = 0.2; s.shine = 40.0; }
  else if (m == 19) {
    vec2 d = vec2(local.z, local.y);
    float panel = max(seam(abs(abs(d.x) - 0.32), 0.004), seam(abs(abs(d.y) - 0.42), 0.003) * step(abs(d.x), 0.32));
    s.albedo = linear(vec3(0.92, 0.91, 0.88) * (1.0 - 0.25 * panel));
    s.gloss = 0.15; s.shine = 30.0;
  }
  return s;
}

// Sunlight through the window's panes, with soft edges that widen with the distance from it.
float sunThroughWindow(vec3 p) {
  if (towardsSun.x >= -0.01 || p.x <= roomMin.x + 0.001) return 0.0;
  float t = (roomMin.x - p.x) / towardsSun.x;
  vec3 q = p + towardsSun * t;
  float soft = 0.008 + 0.012 * t;
  float lit = inside(q.z, windowZ.x + 0.03, windowZ.y - 0.03, soft) * inside(q.y, windowY.x + 0.03, windowY.y - 0.03, soft);
  float midZ = (windowZ.x + windowZ.y) * 0.5;
  float barY = windowY.x + (windowY.y - windowY.x) * 0.58;
  lit *= smoothstep(0.018 - soft, 0.018 + soft, abs(q.z - midZ));
  lit *= smoothstep(0.018 - soft, 0.018 + soft, abs(q.y - barY));
  return lit;
}

// The share of sunlight a flat top (a table, the sofa's seat) leaves on what lies below it.
float underTop(vec3 p, vec3 low, vec3 high) {
  if (p.y >= high.y - 0.005) return 1.0;
  float t = (high.y - p.y) / max(towardsSun.y, 0.05);
  vec3 q = p + towardsSun * t;
  float soft = 0.01 + 0.04 * t;
  return 1.0 - 0.95 * inside(q.x, low.x, high.x, soft) * inside(q.z, low.z, high.z, soft);
}

float occlusion(int m, vec3 p, vec3 n) {
  float ao = 1.0;
  bool floorOrWall = m == 0 || m == 1 || m == 3 || m == 4;
  if (!floorOrWall) return 0.92;
  vec3 toLow = p - roomMin;
  vec3 toHigh = roomMax - p;
  if (n.y > 0.5) {
    float wall = min(min(toLow.x, toHigh.x), min(toLow.z, toHigh.z));
    ao *= 1.0 - 0.35 * exp(-wall * 7.0);
  } else {
    ao *= 1.0 - 0.3 * exp(-toLow.y * 7.0);
    ao *= 1.0 - 0.2 * exp(-toHigh.y * 7.0);
    float corner = abs(n.x) > 0.5 ? min(toLow.z, toHigh.z) : min(toLow.x, toHigh.x);
    ao *= 1.0 - 0.3 * exp(-corner * 5.0);
  }
  vec3 tableLow = vec3(tableMin.x, 0.0, tableMin.z);
  ao *= 1.0 - 0.5 * (1.0 - smoothstep(0.0, 0.22, box3(p, tableLow, tableMax)));
  ao *= 1.0 - 0.6 * (1.0 - smoothstep(0.0, 0.25, box3(p, sofaMin, sofaMax)));
  ao *= 1.0 - 0.4 * (1.0 - smoothstep(0.0, 0.2, box3(p, vec3(roomMax.x - 0.35, 0.0, -0.3), vec3(roomMax.x, 1.8, 0.9))));
  ao *= 1.0 - 0.4 * (1.0 - smoothstep(0.0, 0.15, box3(p, vec3(1.75, 0.0, 2.38), vec3(2.09, 0.34, 2.72))));
  return ao;
}

vec3 tonemap(vec3 x) { return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0); }

void main() {
  vec3 n = normalize(vNormal);
  vec3 toEye = normalize(eye - vWorld);
  Surface s = surfaceOf(vMaterial, vWorld, n, vLocal, vColour);
  float ao = occlusion(vMaterial, vWorld, n);

  vec3 windowMiddle = vec3(roomMin.x, (windowY.x + windowY.y) * 0.5, (windowZ.x + windowZ.y) * 0.5);
  vec3 toWindow = windowMiddle - vWorld;
  float windowDistance = max(length(toWindow), 0.2);
  vec3 l = toWindow / windowDistance;
  float spread = max(-l.x, 0.0) * 1.9 / (windowDistance * windowDistance + 0.6);
  vec3 daylight = vec3(1.0, 0.98, 0.95) * (max(dot(n, l), 0.0) * 0.8 + 0.2) * spread;
  vec3 ambient = mix(vec3(0.2, 0.17, 0.14), vec3(0.32, 0.34, 0.37), 0.5 + 0.5 * n.y);
  float sun = sunThroughWindow(vWorld) * max(dot(n, towardsSun), 0.0);
  sun *= underTop(vWorld, tableMin, tableMax) * underTop(vWorld, sofaMin, sofaMax);
  vec3 sunlight = vec3(1.0, 0.92, 0.8) * 3.0 * sun;
  vec3 toLamp = lampBulb - vWorld;
  float lampDistance = length(toLamp);
  vec3 lamp = vec3(1.0, 0.72, 0.42) * 0.25 * max(dot(n, toLamp / lampDistance), 0.0) / (lampDistance * lampDistance + 0.3);

  vec3 light = (ambient + daylight) * ao + sunlight + lamp * ao;
  vec3 colour = s.albedo * light + s.glow;
  if (s.gloss > 0.0) {
    vec3 halfway = normalize(l + toEye);
    float fresnel = 0.04 + 0.96 * pow(1.0 - max(dot(n, toEye), 0.0), 5.0);
    float highlight = pow(max(dot(n, halfway), 0.0), s.shine) * spread * 2.5;
    vec3 sunHalf = normalize(towardsSun + toEye);
    highlight += pow(max(dot(n, sunHalf), 0.0), s.shine * 2.0) * sun * 2.0;
    colour += vec3(1.0, 0.97, 0.92) * s.gloss * (0.3 + fresnel) * highlight;
  }

  // The phone's camera: exposure, a filmic curve, a touch of warmth and less saturation.
  colour = tonemap(colour * exposure) * vec3(1.03, 1.0, 0.95);
  float grey = dot(colour, vec3(0.299, 0.587, 0.114));
  colour = mix(vec3(grey), colour, 0.86);
  fragment = vec4(pow(clamp(colour, 0.0, 1.0), vec3(1.0 / 2.2)), 1.0);
}
)";

// Only the room's depth, at the screen's full size, for the world drawn over the picture.
constexpr const char* kDepthFragmentShader = R"(#version 330 core
out vec4 fragment;
void main() { fragment = vec4(0.0); }
)";

// The picture on the screen as the phone's lens and sensor give it: a little
// soft, a touch of colour fringe towards the edges, darker corners and a noise
// that changes every frame, stronger in the shadows.
constexpr const char* kLensVertexShader = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Red is sampled slightly outwards and blue slightly inwards, by 0.0025 of the distance from the
// middle: at the right edge that is 0.5 * 0.0025 = 0.00125 of the width, about 2.4 pixels of 1920.
// The darkening is measured in units of the screen's height, so it stays round on any shape of
// screen; in the corner of a 16:9 screen the clamp reaches 1 and 70% of the light is left. Grain
// strength falls from 0.05 in black to 0.0225 in white.
constexpr const char* kLensFragmentShader = R"(#version 330 core
in vec2 vUv;
uniform sampler2D picture;
uniform vec2 screen;
uniform float frame;
out vec4 fragment;
float hash(vec2 p) {
  vec3 q = fract(vec3(p.xyx) * 0.1031);
  q += dot(q, q.yzx + 33.33);
  return fract((q.x + q.y) * q.z);
}
void main() {
  vec2 fromMiddle = vUv - 0.5;
  vec2 fringe = fromMiddle * 0.0025;
  vec3 colour = vec3(texture(picture, vUv + fringe).r, texture(picture, vUv).g, texture(picture, vUv - fringe).b);
  vec2 round = fromMiddle * vec2(screen.x / screen.y, 1.0);
  colour *= 1.0 - 0.3 * pow(clamp(length(round) * 1.05, 0.0, 1.0), 2.4);
  float grey = dot(colour, vec3(0.299, 0.587, 0.114));
  vec2 pixel = floor(gl_FragCoord.xy);
  float strength = 0.05 * (1.0 - 0.55 * grey);
  float grain = hash(pixel + vec2(frame * 17.0, frame * 31.0)) - 0.5;
  vec3 chroma = vec3(hash(pixel * 1.3 + frame), hash(pixel * 1.7 + frame * 3.0), hash(pixel * 2.1 + frame * 5.0)) - 0.5;
  fragment = vec4(clamp(colour + strength * (grain + 0.35 * chroma), 0.0, 1.0), 1.0);
}
)";

// The room's depth lies this far behind its surfaces.
constexpr float kDepthPush = 0.015f;
// Multiplies the linear light before the tone curve, so a larger value lifts the dark parts
// strongly while the bright ones flatten towards white.
constexpr float kExposure = 1.25f;

// Writes the piece out as a plain list of triangles in world space, repeating a vertex for every
// index that names it, because DrawRoom draws without an index buffer. No component of the piece's
// size may be zero, since the normals are divided by it.
void AddPiece(std::vector<FeedVertex>& vertices, const ArRoomPiece& piece) {
  const PrimitiveMesh& mesh = PrimitiveMesh::Of(piece.shape);
  // The matrices are multiplied on the right, so they act on a vertex in the reverse of the order
  // written: size first, then the turn about the vertical axis, then the move to the centre.
  // Scaling after the turn would skew a turned piece.
  glm::mat4 place = glm::translate(glm::mat4(1.0f), piece.center);
  place = glm::rotate(place, glm::radians(piece.yawDegrees), glm::vec3(0, 1, 0));
  // Taken before the scale is added, so it holds the turn alone. The normal is divided by the size
  // separately: on a piece sized (2, 1, 1), a normal of (0.707, 0.707, 0) becomes (0.354, 0.707,
  // 0), which is (0.447, 0.894, 0) once normalised.
  const glm::mat3 turn = glm::mat3(place);
  place = glm::scale(place, piece.size);
  for (std::uint32_t index : mesh.indices()) {
    const glm::vec3 local = mesh.positions()[index];
    // Normals of a stretched shape lean the other way to the stretch.
    const glm::vec3 normal = glm::normalize(turn * (mesh.normals()[index] / piece.size));
    vertices.push_back({glm::vec3(place * glm::vec4(local, 1.0f)), normal, piece.colour, local,
                        static_cast<float>(piece.material)});
  }
}

// Describes one float attribute of FeedVertex to the vertex array now bound, reading from the
// buffer now bound to GL_ARRAY_BUFFER, so both must be bound before the call. The offset is in
// bytes; GL takes it in a pointer parameter, hence the cast.
void Attribute(unsigned location, int count, std::size_t offset) {
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, count, GL_FLOAT, GL_FALSE, sizeof(FeedVertex), reinterpret_cast<const void*>(offset));
}

// The walls, floor and ceiling go last, so what stands in front of them hides
// them before their costly shading runs.
bool IsShell(const ArRoomPiece& piece) {
  // Any material not named here counts as something standing in the room and goes into the buffer
  // earlier. The answer affects only the drawing order, not how a piece looks.
  return piece.material == ArMaterial::FloorBoards || piece.material == ArMaterial::WallPaint ||
         piece.material == ArMaterial::Ceiling;
}

}  // namespace

std::unique_ptr<ArCameraFeed> ArCameraFeed::Create() { return std::unique_ptr<ArCameraFeed>(new ArCameraFeed()); }

// Built when a session first needs the picture: most runs never open the AR
// view, and a software renderer keeps megabytes for every linked program.
bool ArCameraFeed::Build() {
  // After the first call, room_ alone tells how it went. A failed build is not tried again, so the
  // warning below is logged once and not every frame.
  if (built_) return room_ != 0;
  built_ = true;
  room_ = ShaderProgram::Build(kVertexShader, kFragmentShader, "ArCameraFeed: the room's shader");
  depth_ = ShaderProgram::Build(kVertexShader, kDepthFragmentShader, "ArCameraFeed: the depth shader");
  lens_ = ShaderProgram::Build(kLensVertexShader, kLensFragmentShader, "ArCameraFeed: the lens shader");
  ShaderProgram::ReleaseCompiler();
  // All three programs or none: if one fails, the others are deleted too. Setting them to zero is
  // what makes later calls return false and keeps the destructor from deleting them again.
  if (room_ == 0 || depth_ == 0 || lens_ == 0) {
    for (unsigned* program : {&room_, &depth_, &lens_}) {
      if (*program != 0) glDeleteProgram(*program);
      *program = 0;
    }
    log::Warning("The AR camera picture cannot be drawn on this display; the AR mode will show no room.");
    return false;
  }
  std::vector<FeedVertex> vertices;
  // Two passes over the same pieces: first those that are not shell, then the shell. Triangles are
  // drawn in the order they lie in the buffer, so this order is the drawing order.
  for (bool shell : {false, true})
    for (const ArRoomPiece& piece : SimulatedRoom().pieces)
      if (IsShell(piece) == shell) AddPiece(vertices, piece);
  // The vertex array is bound before the attributes are set up because it is what records them;
  // DrawRoom later binds only this array and needs no buffer binding.
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glGenBuffers(1, &buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // The geometry is copied to the graphics memory once. A piece changed later would not show,
  // whereas the bounds, the window and the lamp in the room's uniforms are read again at each
  // DrawRoom.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(FeedVertex)), vertices.data(),
               GL_STATIC_DRAW);
  Attribute(0, 3, offsetof(FeedVertex, position));
  Attribute(1, 3, offsetof(FeedVertex, normal));
  Attribute(2, 3, offsetof(FeedVertex, colour));
  Attribute(3, 3, offsetof(FeedVertex, local));
  Attribute(4, 1, offsetof(FeedVertex, material));
  // Stays empty: the lens shader makes its corners from gl_VertexID alone, but a core profile
  // still refuses to draw without a vertex array bound.
  glGenVertexArrays(1, &lensArray_);
  glBindVertexArray(0);
  vertexCount_ = static_cast<int>(vertices.size());
  return true;
}

// Needs the GL context these objects were made in to be current. GL ignores the name 0 in these
// delete calls, so they are made without a test.
ArCameraFeed::~ArCameraFeed() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &picture_);
  glDeleteRenderbuffers(1, &pictureDepth_);
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteVertexArrays(1, &lensArray_);
  for (unsigned program : {room_, depth_, lens_})
    if (program != 0) glDeleteProgram(program);
}

// The hook holds this object and the window by address, so both must outlive it; the caller keeps
// the hook through the returned token. Draw's result is dropped here, so a frame without a room is
// not an error.
FrameHookToken ArCameraFeed::Attach(Engine& engine, Window& window) {
  return engine.AddFrameHook(FramePhase::Draw, [this, &window](double) { Draw(window); });
}

// A phone's preview is finer than its sensor's detail, so the room is shaded at
// half the screen's size and spread over it, a little soft as a real feed is.
bool ArCameraFeed::Resize(glm::ivec2 screen) {
  // Rounds up, so an odd size loses no row or column: 1179 by 2556 gives 590 by 1278. The lower
  // bound of 1 keeps the texture from having an empty side.
  const glm::ivec2 size = glm::max((screen + 1) / 2, glm::ivec2(1));
  // False means the stored picture is still good. True means its storage is new and holds nothing
  // useful, so the caller must draw the room again even if the camera has not moved.
  if (size == pictureSize_ && framebuffer_ != 0) return false;
  pictureSize_ = size;
  // The names are made once; a later change of size only gives the same texture and renderbuffer
  // new storage.
  if (framebuffer_ == 0) {
    glGenFramebuffers(1, &framebuffer_);
    glGenTextures(1, &picture_);
    glGenRenderbuffers(1, &pictureDepth_);
  }
  glBindTexture(GL_TEXTURE_2D, picture_);
  // The null pointer reserves the pixels without filling them, so they are undefined until the
  // room is drawn.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // GL's default minifying filter expects mipmaps, and this texture has none, so it could not be
  // sampled without this setting. Linear filtering also gives the soft spread to full size.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // The colour fringe samples a little outside the picture, up to 1.00125 at the right edge.
  // Clamping repeats the edge pixel there; wrapping would bring in colour from the opposite side.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindRenderbuffer(GL_RENDERBUFFER, pictureDepth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, pictureDepth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    log::Warning("ArCameraFeed: the picture's framebuffer is incomplete; the AR view may show no room.");
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return true;
}

// Draws the room with either program into whatever framebuffer, viewport and depth state the
// caller has set. The depth program lacks most of these uniforms: GL gives -1 for the location of
// a missing one and ignores values sent there, so one list serves both. It leaves the program and
// the vertex array bound.
void ArCameraFeed::DrawRoom(unsigned program, const Camera& camera, glm::vec2 screen) const {
  const ArRoom& room = SimulatedRoom();
  const auto uniform = [program](const char* name) { return glGetUniformLocation(program, name); };
  glUseProgram(program);
  const glm::mat4 viewProjection = camera.projectionMatrix(screen) * camera.viewMatrix();
  glUniformMatrix4fv(uniform("viewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  const glm::vec3 eye = camera.transform().position();
  glUniform3fv(uniform("eye"), 1, glm::value_ptr(eye));
  glUniform1f(uniform("depthPush"), kDepthPush);
  glUniform3fv(uniform("towardsSun"), 1, glm::value_ptr(room.towardsSun));
  glUniform2fv(uniform("windowZ"), 1, glm::value_ptr(room.windowZ));
  glUniform2fv(uniform("windowY"), 1, glm::value_ptr(room.windowY));
  glUniform3fv(uniform("roomMin"), 1, glm::value_ptr(room.min));
  glUniform3fv(uniform("roomMax"), 1, glm::value_ptr(room.max));
  glUniform3fv(uniform("tableMin"), 1, glm::value_ptr(room.tableMin));
  glUniform3fv(uniform("tableMax"), 1, glm::value_ptr(room.tableMax));
  glUniform3fv(uniform("sofaMin"), 1, glm::value_ptr(room.sofaMin));
  glUniform3fv(uniform("sofaMax"), 1, glm::value_ptr(room.sofaMax));
  glUniform3fv(uniform("lampBulb"), 1, glm::value_ptr(room.lampBulb));
  glUniform1f(uniform("exposure"), kExposure);
  glBindVertexArray(vertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, vertexCount_);
}

// Returns true only when the room was drawn; on false the window has been neither cleared nor
// drawn to. Afterwards the window's framebuffer is bound with its full viewport and holds the
// room's depth, while blending and the depth test are off, so what is drawn next must turn the
// test on to be hidden by the room.
bool ArCameraFeed::Draw(Window& window) {
  const ArCameraPose* pose = ArCameraPose::Current();
  const Camera* camera = pose != nullptr ? pose->GetComponent<Camera>() : nullptr;
  // In pixels, and it can be empty; a size below 1 either way is turned down, as it gives no
  // proportions to project with.
  const glm::ivec2 screen = window.drawableSize();
  if (ArSession::Current() == nullptr || camera == nullptr || !camera->isActiveAndEnabled() || screen.x < 1 ||
      screen.y < 1)
    return false;
  if (!Build()) return false;
  const bool resized = Resize(screen);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glClearColor(0, 0, 0, 1);
  // The room stands still, so its picture changes only when the phone moves; only the sensor's noise is new each frame.
  const View view{camera->transform().position(), camera->transform().rotation(), camera->fieldOfView()};
  // The picture is reused only if position, rotation and field of view are all equal to those it
  // was drawn with. The optional is empty before the first drawing, which forces one. A phone held
  // still thus costs only the depth and lens passes.
  if (resized || !pictureView_ || !(*pictureView_ == view)) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, pictureSize_.x, pictureSize_.y);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Takes the screen's full size though the target is half of it, so that this pass and the
    // depth pass use the same projection and the rounding in Resize cannot set them apart.
    DrawRoom(room_, *camera, glm::vec2(screen));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    pictureView_ = view;
  }
  // Back from the picture's size to the window's; without this the depth and the lens passes would
  // fill only a quarter of the screen.
  glViewport(0, 0, screen.x, screen.y);
  // Must come before colour writing is turned off, because the colour mask holds for glClear as
  // well.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The depth shader's colour is a dummy, so only the depth buffer takes anything from this pass.
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  DrawRoom(depth_, *camera, glm::vec2(screen));
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // The lens triangle lies at a single depth in the middle of the range, so with the test on it
  // would be lost wherever the room is nearer than that. The depth just laid down must also
  // survive this pass, since later drawing is tested against it.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glUseProgram(lens_);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, picture_);
  // The sampler is given the texture unit, 0, made active above, and not the texture's name.
  glUniform1i(glGetUniformLocation(lens_, "picture"), 0);
  glUniform2f(glGetUniformLocation(lens_, "screen"), static_cast<float>(screen.x), static_cast<float>(screen.y));
  // The sensor's noise changes every frame but stays within a float's exact integers.
  glUniform1f(glGetUniformLocation(lens_, "frame"), static_cast<float>(Time::frameCount() % 4096));
  glBindVertexArray(lensArray_);
  // The three vertex numbers give the corners (0, 0), (2, 0) and (0, 2), which in clip space are
  // (-1, -1), (3, -1) and (-1, 3). That one triangle covers the whole screen, what sticks out is
  // clipped, and vUv runs from 0 to 1 over the visible part.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  // Depth writing must be on again before the next frame: the depth mask holds for glClear too, so
  // the old depth would otherwise stay.
  glDepthMask(GL_TRUE);
  return true;
}

}  // namespace platform
