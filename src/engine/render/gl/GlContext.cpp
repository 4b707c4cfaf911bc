/*
 * Makes the texture unit reserved for uploads the active one.
 */
#include "engine/render/gl/GlContext.h"

#include <epoxy/gl.h>

namespace ts {

void GlContext::SelectUploadUnit() { glActiveTexture(GL_TEXTURE0 + kUploadUnit); }

}  // namespace ts
