#version 440

// One blurred glass panel in a single quad of the main pass: its part of the blurred copy of what
// lies behind, the tint and the border, cut to the rounded shape by its signed distance. Each pixel
// is drawn once; the shadow stays a plain picture, which the software rasteriser draws faster.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    // The panel's size in pixels.
    vec2 pixels;
    // The panel's part of the blurred copy, in its texture coordinates.
    vec4 area;
    float radius;
    float borderWidth;
    // Straight (not premultiplied) colours.
    vec4 tint;
    vec4 borderColor;
};
layout(binding = 1) uniform sampler2D source;

void main() {
    vec2 half_size = pixels * 0.5;
    vec2 q = abs(qt_TexCoord0 * pixels - half_size) - half_size + radius;
    float distance = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
    float inside = clamp(0.5 - distance, 0.0, 1.0);

    vec4 frost = texture(source, area.xy + qt_TexCoord0 * area.zw);
    vec4 ink = vec4(tint.rgb * tint.a, tint.a);
    vec4 glass = ink + frost * (1.0 - ink.a);
    float ring = clamp(distance + borderWidth + 0.5, 0.0, 1.0) * borderColor.a;
    glass = vec4(borderColor.rgb, 1.0) * ring + glass * (1.0 - ring);
    fragColor = glass * (inside * qt_Opacity);
}
