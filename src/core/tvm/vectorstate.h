#pragma once
// The state of the processor's wide vector registers, which decides how fast the maths
// library runs.

namespace calverdon {

// Marks the upper halves of the AVX registers as unused, where the processor has them.
// Qt's vector routines (filling an image, for one) may leave them in use; until they are
// cleared, every call into the maths library (std::pow above all) changes between the
// register encodings and takes several times as long. The solvers call this before they
// start; it costs one instruction.
void LeaveWideVectorState();

} // namespace calverdon
