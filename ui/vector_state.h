// Qt's AVX drawing routines (filling and drawing images) can return with the
// upper halves of the vector registers still in use. Plain SSE arithmetic
// that runs after them, such as the field computation's, is then several
// times slower on many Intel processors, until the state is cleared.
#pragma once

// Clears that state where the processor has it; does nothing elsewhere.
void ClearUpperVectorState();
