/*
 * Lets the web page ask where a named node is: the page's function copies the name into the
 * module's memory, calls the exported C function and returns its four numbers. Outside a browser
 * ExposeToPage is empty.
 */
#include "app/PageHooks.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

extern "C" EMSCRIPTEN_KEEPALIVE int quillmark_node_center(void* scene, const char* name, float* out) {
    auto* s = static_cast<qm::Scene*>(scene);
    qm::Node* n = s->root().FindShown(name);
    // On 0 nothing is written to out, so the caller must test the result first.
    if (!n) return 0;
    qm::Vec2 p = n->CanvasCenter();
    qm::Vec2 size = s->canvasSize();
    out[0] = p.x;
    out[1] = p.y;
    out[2] = size.x;
    out[3] = size.y;
    return 1;
}

// clang-format off
EM_JS(void, quillmark_expose_scene, (void* scene), {
    Module.quillmarkNodeCenter = function(name) {
        var size = lengthBytesUTF8(name) + 1;
        var text = _malloc(size);
        stringToUTF8(name, text, size);
        // Room for four 4-byte floats. HEAPF32 counts in floats, hence the shift: byte address 64
        // is index 16.
        var out = _malloc(16);
        var found = _quillmark_node_center(scene, text, out);
        var result = found ? [HEAPF32[out >> 2], HEAPF32[(out >> 2) + 1], HEAPF32[(out >> 2) + 2], HEAPF32[(out >> 2) + 3]] : null;
        _free(out);
        _free(text);
        return result;
    };
});
// clang-format on

namespace qm::app {

void ExposeToPage(Scene& scene) { quillmark_expose_scene(&scene); }

}  // namespace qm::app

#else

namespace qm::app {

void ExposeToPage(Scene&) {}

}  // namespace qm::app

#endif
