#pragma once
// Id, settings keys and signals of our recording output "ffmpeg_output", shared by the module and
// the engine that configures it.

inline constexpr char kFfmpegOutputId[] = "ffmpeg_output";

inline constexpr char kOutKeyUrl[] = "url";
inline constexpr char kOutKeyFormatName[] = "format_name";
inline constexpr char kOutKeyFormatMimeType[] = "format_mime_type";
inline constexpr char kOutKeyVideoEncoder[] = "video_encoder";
inline constexpr char kOutKeyVideoEncoderId[] = "video_encoder_id";
inline constexpr char kOutKeyAudioEncoder[] = "audio_encoder";
inline constexpr char kOutKeyAudioEncoderId[] = "audio_encoder_id";
inline constexpr char kOutKeyNeedVideo[] = "needVideo";
inline constexpr char kOutKeyNeedAudio[] = "needAudio";
inline constexpr char kOutKeyGopSize[] = "gop_size";
inline constexpr char kOutKeyScaleWidth[] = "scale_width";
inline constexpr char kOutKeyScaleHeight[] = "scale_height";
inline constexpr char kOutKeyAudioChannel[] = "audio_channel";
inline constexpr char kOutKeyAudioSampleRate[] = "audio_samplerate";
inline constexpr char kOutKeyAudioBitrate[] = "audio_bitrate";
inline constexpr char kOutKeyAudioCompressLevel[] = "audio_compresslevel";
inline constexpr char kOutKeyAudioGlobalQuality[] = "audio_grobalQuality";
inline constexpr char kOutKeyVideoEncodeMode[] = "video_encode_mode";
inline constexpr char kOutKeyVideoBitrate[] = "video_bitrate";
inline constexpr char kOutKeyVideoQuality[] = "video_quality";
inline constexpr char kOutKeyVideoQmin[] = "video_qmin";
inline constexpr char kOutKeyVideoQmax[] = "video_qmax";
inline constexpr char kOutKeyVideoBFrame[] = "video_bframe";
inline constexpr char kOutKeySubsectionDir[] = "subsection_dir";
inline constexpr char kOutKeySubsectionFileName[] = "subsection_fileName";
inline constexpr char kOutKeySubsectionDuration[] = "subsection_duration";  // ms
inline constexpr char kOutKeySubsectionFileSize[] = "subsection_file_size";  // MiB
inline constexpr char kOutKeyLimitDuration[] = "limit_duration";  // ms
inline constexpr char kOutKeyLimitFileSize[] = "limit_file_size";  // MiB
inline constexpr char kOutKeyVideoIsAddWatermark[] = "video_isAddwtmark";
inline constexpr char kOutKeyVideoWatermarkPath[] = "video_wtmark_path";
inline constexpr char kOutKeyAudioIsAddWatermark[] = "audio_isAddwtmark";
inline constexpr char kOutKeyAudioWatermarkPath[] = "audio_wtmark_path";

// Signals beyond libobs's own: the finished recording, and each finished segment.
inline constexpr char kSignalFileFinished[] = "ffdeactive";
inline constexpr char kSignalSegmentFinished[] = "successSubsection";
inline constexpr char kSignalKeyFileName[] = "filename";
