#pragma once
// A gate every recording writer passes on its worker before it finishes its file (flushes the
// encoders and closes the file). It stands open; a test closes it to keep a file finishing for as
// long as it needs, as a slow disk or a busy machine does, and opens it again.
//
// Threading: any thread.
namespace encoder::finish_gate {

void Close();
void Open();
// Whether a writer waits at the closed gate now.
bool IsHeld();
// The writer's side: returns once the gate is open.
void Pass();

}  // namespace encoder::finish_gate
