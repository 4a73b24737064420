#pragma once
// Shader bodies of the draw pass (GlShader adds the version line). Written in the subset of
// GLSL that OpenGL ES 3.0 shares with desktop GL 3.3: layout locations on vertex inputs and
// the fragment output only, no desktop-only built-ins.

namespace engine::shaders {

// Lit meshes, instanced: per-vertex position, normal, uv, colour; per-instance model matrix
// (four columns) and tint.
inline constexpr const char* MESH_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec4 aTint;
uniform mat4 uViewProj;
uniform mat4 uView;
uniform vec3 uEye;
out vec3 vNormal;
out vec4 vColor;
out float vDepth;
out vec3 vFromEye;
out float vLocalY;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Inverse-transpose keeps normals right on stretched boxes (road walls, towers).
    vNormal = transpose(inverse(mat3(model))) * aNormal;
    vColor = aColor * aTint;
    vDepth = (uView * world).z;
    vFromEye = world.xyz - uEye;
    vLocalY = aPosition.y;
    gl_Position = uViewProj * world;
}
)";

inline constexpr const char* MESH_FRAGMENT = R"(
precision highp float;
in vec3 vNormal;
in vec4 vColor;
in float vDepth;
in vec3 vFromEye;
in float vLocalY;
uniform vec3 uLightDir;     // towards the light, world space, unit
uniform vec3 uLightColor;   // colour x intensity
uniform vec3 uAmbient;
uniform vec3 uEmission;
uniform float uUnlit;       // 1: the colour as is
uniform vec3 uFogColor;
uniform vec3 uFog;          // start, end, on
uniform vec4 uSkyFog;       // the sky's top colour, on: the fog takes the sky's colour behind it
uniform vec4 uFill;         // on, level 0..1, lowest local y, height
layout(location = 0) out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    // Wrapped diffuse: the side away from the sun keeps its shape instead of going flat.
    float diffuse = clamp((dot(n, uLightDir) + 0.35) / 1.35, 0.0, 1.0);
    // Full sun gives the surface its own colour and shade gives the ambient share of it, so
    // a white road stays white instead of burning out.
    vec3 lit = vColor.rgb * (uAmbient + max(uLightColor - uAmbient, vec3(0.0)) * diffuse);
    vec3 rgb = mix(lit, vColor.rgb, uUnlit) + uEmission;
    if (uFill.x > 0.5) {
        // Above the fill level a model shows as a grey silhouette of itself.
        float t = (vLocalY - uFill.z) / max(uFill.w, 0.0001);
        if (t > uFill.y) rgb = vec3(dot(rgb, vec3(0.299, 0.587, 0.114))) * 0.5 + 0.15;
    }
    if (uFog.z > 0.5) {
        float f = clamp((uFog.y - vDepth) / max(uFog.y - uFog.x, 0.0001), 0.0, 1.0);
        // Under a sky whose horizon is the fog's colour, the fog is the sky seen behind the
        // object, so that what the fog hides fully is gone into the sky.
        vec3 fog = uSkyFog.w > 0.5 ? mix(uFogColor, uSkyFog.rgb, smoothstep(0.0, 0.6, normalize(vFromEye).y))
                                   : uFogColor;
        rgb = mix(fog, rgb, f);
    }
    fragColor = vec4(rgb, vColor.a);
}
)";

// The sky: one triangle over the whole view at the far plane, drawn after the opaque objects
// where they left the depth cleared; the colour follows the elevation of the view ray, from
// the horizon colour up to the top colour. Its fragment inputs are the meshes' own (the ray in
// vFromEye), for the reason given at the particles below.
inline constexpr const char* SKY_VERTEX = R"(
uniform mat4 uInvViewProj;
out vec3 vNormal;
out vec4 vColor;
out float vDepth;
out vec3 vFromEye;
out float vLocalY;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vec4 farPoint = uInvViewProj * vec4(p, 1.0, 1.0);
    vec4 nearPoint = uInvViewProj * vec4(p, -1.0, 1.0);
    vFromEye = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    // Unused, but varying per vertex, so that the linker keeps every input of the fragment stage.
    vNormal = farPoint.xyz;
    vColor = nearPoint;
    vDepth = p.x;
    vLocalY = p.y;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* SKY_FRAGMENT = R"(
precision highp float;
in vec3 vNormal;
in vec4 vColor;
in float vDepth;
in vec3 vFromEye;           // the view ray
in float vLocalY;
uniform vec3 uHorizon;
uniform vec3 uTop;
uniform float uMeshInputs;  // always 0: reads the inputs the sky does not need
layout(location = 0) out vec4 fragColor;
void main() {
    float elevation = normalize(vFromEye).y;
    fragColor = vec4(mix(uHorizon, uTop, smoothstep(0.0, 0.6, elevation)), 1.0);
    if (uMeshInputs > 0.5) fragColor += vec4(vNormal, vDepth + vLocalY + (gl_FrontFacing ? 1.0 : 0.0)) * vColor;
}
)";

// Particles and 3D text: world-space quads built on the CPU, fogged like the meshes. Their
// fragment inputs are the meshes' own, in name, type, order and use (the quad's uv rides in
// vNormal.xy): a software rasterizer builds its triangle set-up code for each distinct set of
// fragment inputs on first use (several milliseconds each), and this way the meshes' set-up
// serves the sky and the quads too.
inline constexpr const char* SPRITE_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uView;
uniform vec3 uEye;
out vec3 vNormal;
out vec4 vColor;
out float vDepth;
out vec3 vFromEye;
out float vLocalY;
void main() {
    // Values that vary per vertex, so that the linker keeps every input of the fragment stage.
    vNormal = vec3(aUv, aPosition.z);
    vColor = aColor;
    vDepth = (uView * vec4(aPosition, 1.0)).z;
    vFromEye = aPosition - uEye;
    vLocalY = aPosition.y;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* SPRITE_FRAGMENT = R"(
precision highp float;
in vec3 vNormal;            // xy: the uv
in vec4 vColor;
in float vDepth;
in vec3 vFromEye;
in float vLocalY;
uniform sampler2D uAtlas;
uniform float uGlyph;       // 1: coverage from the font atlas; 0: a soft round particle
uniform vec3 uFogColor;
uniform vec3 uFog;          // start, end, on
uniform vec4 uSkyFog;       // as for the meshes
uniform float uMeshInputs;  // always 0: reads the inputs the quads do not need (see above)
layout(location = 0) out vec4 fragColor;
void main() {
    vec2 vUv = vNormal.xy;
    float coverage;
    if (uGlyph > 0.5) {
        coverage = texture(uAtlas, vUv).r;
    } else {
        float r = length(vUv * 2.0 - 1.0);
        coverage = 1.0 - smoothstep(0.6, 1.0, r);
    }
    vec3 rgb = vColor.rgb;
    if (uFog.z > 0.5) {
        float f = clamp((uFog.y - vDepth) / max(uFog.y - uFog.x, 0.0001), 0.0, 1.0);
        vec3 fog = uSkyFog.w > 0.5 ? mix(uFogColor, uSkyFog.rgb, smoothstep(0.0, 0.6, normalize(vFromEye).y))
                                   : uFogColor;
        rgb = mix(fog, rgb, f);
    }
    float alpha = vColor.a * coverage;
    if (uMeshInputs > 0.5) alpha += vNormal.z + vLocalY + (gl_FrontFacing ? 1.0 : 0.0);
    if (alpha <= 0.003) discard;
    fragColor = vec4(rgb, alpha);
}
)";

// The interface: screen-space triangles in pixels, origin bottom-left.
inline constexpr const char* UI_VERTEX = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec2 aHalfSize;
layout(location = 4) in float aRadius;
layout(location = 5) in float aSoftness;
layout(location = 6) in vec4 aColor;
uniform vec2 uScreen;
uniform mat3 uPlace; // pixels to the target's pixels (the identity but for a group's image)
out vec2 vUv;
out vec2 vLocal;
out vec2 vHalfSize;
out float vRadius;
out float vSoftness;
out vec4 vColor;
void main() {
    vUv = aUv;
    vLocal = aLocal;
    vHalfSize = aHalfSize;
    vRadius = aRadius;
    vSoftness = aSoftness;
    vColor = aColor;
    gl_Position = vec4((uPlace * vec3(aPosition, 1.0)).xy / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* UI_FRAGMENT = R"(
precision highp float;
in vec2 vUv;
in vec2 vLocal;
in vec2 vHalfSize;
in float vRadius;
in float vSoftness;
in vec4 vColor;
uniform float uKind;        // 0 shape, 1 glyph, 2 texture (UiDrawKind), 3 a group's image
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 c = vColor;
    if (uKind < 0.5) {
        // Signed distance to the rounded rectangle, blurred over the softness.
        vec2 q = abs(vLocal) - vHalfSize + vec2(vRadius);
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vRadius;
        c.a *= clamp(0.5 - d / max(vSoftness, 0.001), 0.0, 1.0);
    } else if (uKind < 1.5) {
        c.a *= texture(uTexture, vUv).r;
    } else if (uKind < 2.5) {
        c *= texture(uTexture, vUv);
    } else {
        // Premultiplied already.
        c = texture(uTexture, vUv);
    }
    if (c.a <= 0.002) discard;
    fragColor = c;
}
)";

// The still layer's copy into a frame without samples: one triangle over the view that
// writes each pixel's kept colour and depth.
inline constexpr const char* COPY_VERTEX = R"(
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

inline constexpr const char* COPY_FRAGMENT = R"(
precision highp float;
uniform highp sampler2D uColor;
uniform highp sampler2D uDepth;
layout(location = 0) out vec4 fragColor;
void main() {
    ivec2 at = ivec2(gl_FragCoord.xy);
    fragColor = texelFetch(uColor, at, 0);
    gl_FragDepth = texelFetch(uDepth, at, 0).r;
}
)";

} // namespace engine::shaders
