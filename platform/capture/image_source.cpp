// Source kind "image_source": a picture file, loaded through libobs's image loader. With
// "unload" the picture is let go while the source is not shown and loaded again when it is.
//
// Threading: libobs calls update, show and hide from its threads and draws on the graphics
// thread; the picture is guarded by one mutex.
#include <graphics/image-file.h>
#include <obs-module.h>

#include <mutex>
#include <string>

#include "platform/capture/capture_keys.h"
#include "platform/capture/capture_sources.h"
#include "platform/capture/source_info.h"

namespace {


class ImageSource {
 public:
  static constexpr char kName[] = "Image";
  static void Defaults(obs_data_t* settings);
  static obs_properties_t* Properties();

  ImageSource(obs_source_t*, obs_data_t* settings) { Update(settings); }
  ~ImageSource() {
    std::lock_guard<std::mutex> lock(mutex_);
    Unload();
  }
  ImageSource(const ImageSource&) = delete;
  ImageSource& operator=(const ImageSource&) = delete;

  void Update(obs_data_t* settings) {
    std::lock_guard<std::mutex> lock(mutex_);
    const char* file = obs_data_get_string(settings, kKeyFile);
    unload_ = obs_data_get_bool(settings, kKeyUnload);
    const std::string path = file ? file : "";
    if (path != path_ || (!loaded_ && (shown_ || !unload_))) {
      path_ = path;
      Unload();
      if (shown_ || !unload_) Load();
    }
  }

  void Show() {
    std::lock_guard<std::mutex> lock(mutex_);
    shown_ = true;
    if (!loaded_) Load();
  }

  void Hide() {
    std::lock_guard<std::mutex> lock(mutex_);
    shown_ = false;
    if (unload_) Unload();
  }

  void Render() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (loaded_ && image_.texture) obs_source_draw(image_.texture, 0, 0, 0, 0, false);
  }

  std::uint32_t Width() {
    std::lock_guard<std::mutex> lock(mutex_);
    return loaded_ ? image_.cx : 0;
  }
  std::uint32_t Height() {
    std::lock_guard<std::mutex> lock(mutex_);
    return loaded_ ? image_.cy : 0;
  }

 private:
  // Callers hold mutex_.
  void Load() {
    if (path_.empty()) return;
    gs_image_file_init(&image_, path_.c_str());
    obs_enter_graphics();
    gs_image_file_init_texture(&image_);
    obs_leave_graphics();
    loaded_ = true;
  }
  void Unload() {
    if (!loaded_) return;
    obs_enter_graphics();
    gs_image_file_free(&image_);
    obs_leave_graphics();
    loaded_ = false;
  }

  std::mutex mutex_;
  std::string path_;
  bool unload_ = false;
  bool shown_ = false;
  bool loaded_ = false;
  gs_image_file_t image_{};
};

void ImageSource::Defaults(obs_data_t* settings) {
  obs_data_set_default_string(settings, kKeyFile, "");
  obs_data_set_default_bool(settings, kKeyUnload, false);
}

obs_properties_t* ImageSource::Properties() {
  obs_properties_t* props = obs_properties_create();
  obs_properties_add_path(props, kKeyFile, "Picture", OBS_PATH_FILE, nullptr, nullptr);
  obs_properties_add_bool(props, kKeyUnload, "Unload while not shown");
  return props;
}

}  // namespace

const obs_source_info image_source_info = MakeSourceInfo<ImageSource>(kImageSourceId, OBS_SOURCE_VIDEO);
