#version 440

// The whole of one blurred glass panel in a single quad of the main pass: the elevation's shadow
// (the same nine-patch picture the fallback stretches), the panel's part of the blurred copy of
// what lies behind, the tint and the border, cut to the rounded shape by its signed distance. Each
// pixel is drawn once, so the panel costs no more than its fallback.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    // The quad's size, and the panel's and the shadow's rectangles in it, in pixels.
    vec2 pixels;
    vec4 box;
    vec4 shadow;
    // The shadow picture's nine-patch border and side, in pixels; a side of 0 draws no shadow.
    float shadowBorder;
    float shadowSide;
    // The panel's part of the blurred copy, in its texture coordinates.
    vec4 area;
    float radius;
    float borderWidth;
    // Straight (not premultiplied) colours.
    vec4 tint;
    vec4 borderColor;
};
layout(binding = 1) uniform sampler2D source;
layout(binding = 2) uniform sampler2D shadowMap;

// Where a nine-patch stretched to `length` reads its picture: the borders one to one, the middle
// stretched.
float ninePatch(float at, float length) {
    float border = min(shadowBorder, length * 0.5);
    if (at < border) return at;
    if (at > length - border) return shadowSide - (length - at);
    return shadowBorder + (at - border) / max(length - 2.0 * border, 1.0) * (shadowSide - 2.0 * shadowBorder);
}

void main() {
    vec2 p = qt_TexCoord0 * pixels;
    vec2 half_size = box.zw * 0.5;
    vec2 q = abs(p - box.xy - half_size) - half_size + radius;
    float distance = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
    float inside = clamp(0.5 - distance, 0.0, 1.0);

    vec4 glass = vec4(0.0);
    if (inside > 0.0) {
        vec4 frost = texture(source, area.xy + (p - box.xy) / box.zw * area.zw);
        vec4 ink = vec4(tint.rgb * tint.a, tint.a);
        glass = ink + frost * (1.0 - ink.a);
        float ring = clamp(distance + borderWidth + 0.5, 0.0, 1.0) * borderColor.a;
        glass = vec4(borderColor.rgb, 1.0) * ring + glass * (1.0 - ring);
        glass *= inside;
    }
    vec4 shade = vec4(0.0);
    if (inside < 1.0 && shadowSide > 0.0) {
        vec2 s = p - shadow.xy;
        shade = texture(shadowMap, vec2(ninePatch(s.x, shadow.z), ninePatch(s.y, shadow.w)) / shadowSide);
    }
    fragColor = (glass + shade * (1.0 - glass.a)) * qt_Opacity;
}
