// GLSL sources of the two shader modules. Each module holds several entry points; the one
// compiled is picked by defining its name (V_PIEZA, F_PIEZA, ...) after the prelude.
#pragma once

// Shared by both modules: the version line and the GPU conventions.
extern const char* const kPreludioGlsl;
// Lights the parts by material, the sun's shadows, fog and the sky.
extern const char* const kEscenaGlsl;
// Bloom and the display colour pass.
extern const char* const kFinalGlsl;
