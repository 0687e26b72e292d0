#include "mediaconvert/codec/codec_options.h"

extern "C" {
#include <libavutil/dict.h>
}

void UseAllThreadsUnlessNamed(AVDictionary** options) {
  if (options) av_dict_set(options, "threads", "auto", AV_DICT_DONT_OVERWRITE);
}
