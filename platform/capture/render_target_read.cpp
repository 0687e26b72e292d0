#include "platform/capture/render_target_read.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

void ReadRenderTargetRgba(int width, int height, std::uint8_t* pixels) {
  GLint packBuffer = 0, rowLength = 0, alignment = 0, readFramebuffer = 0, drawFramebuffer = 0;
  glGetIntegerv(GL_PIXEL_PACK_BUFFER_BINDING, &packBuffer);
  glGetIntegerv(GL_PACK_ROW_LENGTH, &rowLength);
  glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
  // Stored values as they are: with sRGB writes on, a read would linearise them.
  const GLboolean srgb = glIsEnabled(GL_FRAMEBUFFER_SRGB);

  if (packBuffer) glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
  if (readFramebuffer != drawFramebuffer) glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer));
  if (srgb) glDisable(GL_FRAMEBUFFER_SRGB);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);

  glPixelStorei(GL_PACK_ALIGNMENT, alignment);
  glPixelStorei(GL_PACK_ROW_LENGTH, rowLength);
  if (srgb) glEnable(GL_FRAMEBUFFER_SRGB);
  if (readFramebuffer != drawFramebuffer) glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
  if (packBuffer) glBindBuffer(GL_PIXEL_PACK_BUFFER, static_cast<GLuint>(packBuffer));
}
