#include "foundation/json/json_write.h"

#include <json/writer.h>

#include <memory>
#include <sstream>

std::string WriteJsonText(const Json::Value& value, bool indented) {
  Json::StreamWriterBuilder builder;
  if (!indented) builder["indentation"] = "";
  builder["emitUTF8"] = true;
  const std::unique_ptr<Json::StreamWriter> writer(builder.newStreamWriter());
  std::ostringstream text;
  writer->write(value, &text);
  return text.str();
}
