#pragma once
// Step 0: opens input and output, chooses for each kept stream whether its packets are copied or
// decoded and encoded again, makes decoders, encoders, converters and Annex B filters, carries
// the container tags over and writes the header. Next 1, or 8 on any failure.
#include "mediaconvert/job/MCConvertParams.h"
#include "mediaconvert/state/StateBase.h"
#include "mediaconvert/state/state_ids.h"

struct AVCodecParameters;
struct AVDictionary;
struct AVRational;

class StateInit : public StateBase {
 public:
  int StateHandle(MCStateContext& context) override;
  int StateId() const override { return kStateInit; }

  // Input tags (those of an Ogg file's sound stream), the job's tags and the input sound
  // stream's tags into the output.
  static void CopyContainerTags(MCStateContext& context);
  // Annex B filter of a copied video stream, image and audio converters of encoded streams.
  int CreateConverters(MCStateContext& context);

 private:
  int Open(MCStateContext& context);
  int OpenStream(MCStateContext& context, int slot, int codecId);
  // Opens the output stream of a kind the input lacks from the first further input that has it.
  int OpenStreamFromSources(MCStateContext& context, int slot, int codecId);
  bool ChooseCopy(const MCStateContext& context, int slot, const AVCodecParameters& output,
                  const AVRational& timeBase) const;
  int CopyWithoutCoders(MCStateContext& context, int slot);
  int CreateCoders(MCStateContext& context, int slot, const AVCodecParameters& parameters,
                   const AVRational& timeBase, AVDictionary** options);
  void SizeFromInput(MCStateContext& context) const;

  // The job's effects as the converters get them.
  MCConvertParams params_;
};
