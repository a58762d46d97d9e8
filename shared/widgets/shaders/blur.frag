#version 440

// A Gaussian blur of sigma 2.25 texels (18 pixels of an eighth-size capture), drawn at the
// capture's own size so that the kernel runs once per texel and not once per screen pixel.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    // One texel of the capture.
    vec2 texel;
};
layout(binding = 1) uniform sampler2D source;

// Texels 1 and 2, and 3 and 4, of each side are read by one bilinear fetch each: 5 x 5 fetches
// cover the 9 x 9 kernel.
const float offsets[5] = float[5](-3.3338, -1.4266, 0.0, 1.4266, 3.3338);
const float weights[5] = float[5](0.1144, 0.2929, 0.1854, 0.2929, 0.1144);

void main() {
    vec4 sum = vec4(0.0);
    for (int y = 0; y < 5; ++y) {
        vec4 row = vec4(0.0);
        for (int x = 0; x < 5; ++x) {
            row += weights[x] * texture(source, qt_TexCoord0 + vec2(offsets[x], offsets[y]) * texel);
        }
        sum += weights[y] * row;
    }
    fragColor = sum * qt_Opacity;
}
