#pragma once
// Option rules that every decoder and encoder of a conversion shares. Stateless; any thread.
struct AVDictionary;

// libavcodec opens with one thread unless told otherwise; a conversion uses every processor
// ("threads" "auto") unless the caller's options name "threads" themselves.
void UseAllThreadsUnlessNamed(AVDictionary** options);
