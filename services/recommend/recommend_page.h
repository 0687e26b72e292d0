#pragma once
// The recommendation page's address and the status calls the program makes to it.
//
// Threading: BuildRecommendUrl reads the theme name, so runs on the user-interface thread;
// FormatAdStatusScript on any thread.
#include <string>

class IServiceClient;

inline constexpr wchar_t kRecommendPagePath[] = L"Index/Ad/VideoAd?";

// The advertisement pages' base with kRecommendPagePath and the query: a JSON object of the user
// identifier ("u_id"), the theme, where the user met the feature ("function_module",
// "trigger_position") and "dev" "soui", each value escaped by the JSON writer and the whole
// percent-encoded by the client. Empty, so nothing is asked of any server, while advertisements
// are off or no advertisement pages are configured.
std::wstring BuildRecommendUrl(IServiceClient& client);
// The page call "adStatus" with "<task id>;<text>" as one string literal that no text can leave.
std::wstring FormatAdStatusScript(int taskId, const std::wstring& text);
