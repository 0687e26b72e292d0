// Source kind "text_gdiplus": a text, or the current local time in a format, drawn with Qt into
// a texture. The time text is drawn again whenever it changes.
//
// Threading: libobs calls update and tick from its threads and draws on the graphics thread; the
// look and the picture waiting for upload are guarded by one mutex.
#include <obs-module.h>

#include <ctime>
#include <mutex>
#include <optional>
#include <string>

#include "platform/capture/capture_keys.h"
#include "platform/capture/capture_sources.h"
#include "platform/capture/source_info.h"
#include "platform/capture/text_raster.h"
#include "platform/capture/time_format.h"

namespace {

constexpr char kDefaultFace[] = "Sans";
constexpr int kDefaultSize = 36;
constexpr std::uint32_t kDefaultTextColor = 0xFFFFFF;
constexpr int kDefaultOutlineSize = 2;

std::string StringOf(obs_data_t* data, const char* key) {
  const char* s = obs_data_get_string(data, key);
  return s ? s : "";
}

class TextSource {
 public:
  static constexpr char kName[] = "Text";
  static void Defaults(obs_data_t* settings);
  static obs_properties_t* Properties();

  TextSource(obs_source_t*, obs_data_t* settings) { Update(settings); }
  ~TextSource() {
    obs_enter_graphics();
    gs_texture_destroy(texture_);
    obs_leave_graphics();
  }
  TextSource(const TextSource&) = delete;
  TextSource& operator=(const TextSource&) = delete;

  void Update(obs_data_t* settings) { Take(settings, true); }
  // As Update, drawing nothing when the settings give the look already drawn.
  void UpdateIfChanged(obs_data_t* settings) { Take(settings, false); }

  void Tick() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (timeFormat_) Redraw();
  }

  void Render() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (pending_) {
        gs_texture_destroy(texture_);
        const std::uint8_t* planes[] = {pending_->bgra.data()};
        texture_ = gs_texture_create(static_cast<std::uint32_t>(pending_->width),
                                     static_cast<std::uint32_t>(pending_->height), GS_BGRA, 1, planes, 0);
        pending_.reset();
      }
    }
    if (texture_) obs_source_draw(texture_, 0, 0, 0, 0, false);
  }

  std::uint32_t Width() {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<std::uint32_t>(width_);
  }
  std::uint32_t Height() {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<std::uint32_t>(height_);
  }

 private:
  // Reads the look from the settings and draws it, unless `always` is false and it is drawn.
  void Take(obs_data_t* settings, bool always) {
    TextLook look;
    look.text = StringOf(settings, kKeyText);
    obs_data_t* font = obs_data_get_obj(settings, kKeyFont);
    look.face = StringOf(font, kKeyFontFace);
    look.style = StringOf(font, kKeyFontStyle);
    look.size = static_cast<int>(obs_data_get_int(font, kKeyFontSize));
    look.flags = static_cast<int>(obs_data_get_int(font, kKeyFontFlags));
    obs_data_release(font);
    look.color = static_cast<std::uint32_t>(obs_data_get_int(settings, kKeyTextColor));
    look.bkColor = static_cast<std::uint32_t>(obs_data_get_int(settings, kKeyBkColor));
    look.outline = obs_data_get_bool(settings, kKeyOutline);
    look.outlineSize = static_cast<int>(obs_data_get_int(settings, kKeyOutlineSize));
    look.outlineColor = static_cast<std::uint32_t>(obs_data_get_int(settings, kKeyOutlineColor));
    look.wrapWidth = obs_data_get_bool(settings, kKeyExtentsWrap)
                         ? static_cast<int>(obs_data_get_int(settings, kKeyExtentsWidth))
                         : 0;
    std::optional<std::string> timeFormat;
    if (obs_data_get_bool(settings, kKeyTimeFormatEnable)) timeFormat = StringOf(settings, kKeyTimeFormatText);
    std::lock_guard<std::mutex> lock(mutex_);
    if (!always && look == look_ && timeFormat == timeFormat_) return;
    look_ = look;
    timeFormat_ = timeFormat;
    Redraw();
  }

  // Draws the text (or the time text, when it changed) into the picture waiting for upload.
  // Callers hold mutex_.
  void Redraw() {
    TextLook look = look_;
    if (timeFormat_) {
      const std::time_t now = std::time(nullptr);
      std::tm local{};
      localtime_r(&now, &local);
      look.text = FormatTimeText(*timeFormat_, local);
      if (drawn_ && look.text == drawnText_) return;
    }
    TextPicture picture = RasterizeText(look);
    drawn_ = true;
    drawnText_ = look.text;
    width_ = picture.width;
    height_ = picture.height;
    pending_ = std::move(picture);
  }

  std::mutex mutex_;
  TextLook look_;
  std::optional<std::string> timeFormat_;
  bool drawn_ = false;
  std::string drawnText_;
  int width_ = 0;
  int height_ = 0;
  std::optional<TextPicture> pending_;
  gs_texture_t* texture_ = nullptr;  // graphics thread only
};

void TextSource::Defaults(obs_data_t* settings) {
  obs_data_t* font = obs_data_create();
  obs_data_set_default_string(font, kKeyFontFace, kDefaultFace);
  obs_data_set_default_string(font, kKeyFontStyle, "");
  obs_data_set_default_int(font, kKeyFontSize, kDefaultSize);
  obs_data_set_default_int(font, kKeyFontFlags, 0);
  obs_data_set_default_obj(settings, kKeyFont, font);
  obs_data_release(font);
  obs_data_set_default_string(settings, kKeyText, "");
  obs_data_set_default_bool(settings, kKeyExtentsWrap, false);
  obs_data_set_default_int(settings, kKeyExtentsWidth, 0);
  obs_data_set_default_int(settings, kKeyTextColor, kDefaultTextColor);
  obs_data_set_default_int(settings, kKeyBkColor, 0);
  obs_data_set_default_bool(settings, kKeyTimeFormatEnable, false);
  obs_data_set_default_string(settings, kKeyTimeFormatText, "");
  obs_data_set_default_bool(settings, kKeyOutline, false);
  obs_data_set_default_int(settings, kKeyOutlineSize, kDefaultOutlineSize);
  obs_data_set_default_int(settings, kKeyOutlineColor, 0);
}

obs_properties_t* TextSource::Properties() {
  obs_properties_t* props = obs_properties_create();
  obs_properties_add_text(props, kKeyText, "Text", OBS_TEXT_MULTILINE);
  obs_properties_add_font(props, kKeyFont, "Font");
  obs_properties_add_bool(props, kKeyExtentsWrap, "Wrap");
  obs_properties_add_int(props, kKeyExtentsWidth, "Wrap width", 0, 8192, 1);
  obs_properties_add_color(props, kKeyTextColor, "Colour");
  obs_properties_add_color_alpha(props, kKeyBkColor, "Background colour");
  obs_properties_add_bool(props, kKeyTimeFormatEnable, "Show the time");
  obs_properties_add_text(props, kKeyTimeFormatText, "Time format", OBS_TEXT_DEFAULT);
  obs_properties_add_bool(props, kKeyOutline, "Outline");
  obs_properties_add_int(props, kKeyOutlineSize, "Outline size", 0, 50, 1);
  obs_properties_add_color(props, kKeyOutlineColor, "Outline colour");
  return props;
}

}  // namespace

const obs_source_info text_gdiplus_info = MakeSourceInfo<TextSource>(kTextSourceId, OBS_SOURCE_VIDEO);

void ApplyTextSettingsNow(obs_source_t* source) {
  const char* id = source ? obs_source_get_id(source) : nullptr;
  if (!id || std::string(id) != kTextSourceId) return;
  auto* text = static_cast<TextSource*>(obs_obj_get_data(source));
  obs_data_t* settings = obs_source_get_settings(source);
  {
    std::lock_guard<std::recursive_mutex> lock(SourceSettingsLock());
    if (text && settings) text->UpdateIfChanged(settings);
  }
  obs_data_release(settings);
}

