#pragma once
// The usage events the program hands to the service client, built and sent only while its usage
// reports are on: "1" for a finished recording, "3" for a web page that failed to load, and
// comment logs under their own names.
//
// Threading: user-interface thread.
#include <string>

class CCodeData;
class CFileSetting;
class IModeBuilder;
struct FileListItem;

void ReportUsageEvent(const std::wstring& name, CCodeData& event);
// The recording's own builder gives its mode, canvas and watermarks (null: none).
void ReportRecordingUsage(const FileListItem& item, IModeBuilder* builder, CFileSetting& setting);
// The address goes as the Base64 text of its UTF-8 bytes.
void ReportWebPageLoadFail(const std::wstring& url);
// Sends "log_content" of the JSON text under the name in "log_type"; with fillWindow an empty
// "log_content"."window" becomes "MainWnd". Text that does not parse sends nothing.
void UploadCommentLog(const std::wstring& json, bool fillWindow);
