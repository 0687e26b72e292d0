// Source kind "image_source": a picture file, loaded through libobs's image loader. With
// "unload" the picture is let go while the source is not shown and loaded again when it is.
//
// Threading: libobs calls update, show and hide from its threads (updates of video sources on
// its video tick) and draws on the graphics thread, which holds the graphics context when it
// takes mutex_. So no thread may enter the graphics context while holding mutex_: pictures are
// decoded outside any lock, their textures are made in Render, and replaced pictures are taken
// out under the mutex and freed after it is released.
#include <graphics/image-file.h>
#include <obs-module.h>

#include <mutex>
#include <string>
#include <vector>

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
    {
      std::lock_guard<std::mutex> lock(mutex_);
      Retire();
    }
    FreeRetired();
  }
  ImageSource(const ImageSource&) = delete;
  ImageSource& operator=(const ImageSource&) = delete;

  void Update(obs_data_t* settings) {
    const char* file = obs_data_get_string(settings, kKeyFile);
    const std::string path = file ? file : "";
    bool load = false;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      unload_ = obs_data_get_bool(settings, kKeyUnload);
      const bool wanted = shown_ || !unload_;
      if (path != path_) {
        path_ = path;
        Retire();
        load = wanted;
      } else if (loaded_ && !wanted) {
        Retire();
      } else {
        load = !loaded_ && wanted;
      }
    }
    if (load) Load(path);
    FreeRetired();
  }

  void Show() {
    std::string path;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      shown_ = true;
      if (loaded_) return;
      path = path_;
    }
    Load(path);
    FreeRetired();
  }

  void Hide() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      shown_ = false;
      if (unload_) Retire();
    }
    FreeRetired();
  }

  // On the graphics thread, inside the graphics context.
  void Render() {
    std::lock_guard<std::mutex> lock(mutex_);
    for (gs_image_file_t& image : retired_) gs_image_file_free(&image);
    retired_.clear();
    if (!loaded_) return;
    if (!image_.texture && image_.loaded) gs_image_file_init_texture(&image_);
    if (image_.texture) obs_source_draw(image_.texture, 0, 0, 0, 0, false);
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
  // Decodes without a lock; the picture is taken only if the path is still the one asked for.
  void Load(const std::string& path) {
    if (path.empty()) return;
    gs_image_file_t fresh{};
    gs_image_file_init(&fresh, path.c_str());
    std::lock_guard<std::mutex> lock(mutex_);
    if (path != path_) {
      retired_.push_back(fresh);
      return;
    }
    Retire();
    image_ = fresh;
    loaded_ = true;
  }

  // Sets the current picture aside to be freed. Callers hold mutex_.
  void Retire() {
    if (!loaded_) return;
    retired_.push_back(image_);
    image_ = gs_image_file_t{};
    loaded_ = false;
  }

  // Frees the pictures set aside, inside the graphics context, without holding mutex_.
  void FreeRetired() {
    std::vector<gs_image_file_t> retired;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      retired.swap(retired_);
    }
    if (retired.empty()) return;
    obs_enter_graphics();
    for (gs_image_file_t& image : retired) gs_image_file_free(&image);
    obs_leave_graphics();
  }

  std::mutex mutex_;
  std::string path_;
  bool unload_ = false;
  bool shown_ = false;
  bool loaded_ = false;
  gs_image_file_t image_{};
  std::vector<gs_image_file_t> retired_;  // pictures set aside, freed inside the graphics context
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
