#pragma once
// The data folder of a data-file check: emptied before each run, so the damaged copies, logs and
// files one input leaves never reach the next, nor fill the disk over a long fuzzing run.
#include <string>

class IXmlObject;

void EmptyDataFolder();
// Writes the bytes as the file; aborts when it cannot.
void PutDataFile(const std::wstring& path, const std::string& bytes);
// The file's bytes; empty when it is missing.
std::string DataFileBytes(const std::wstring& path);
// The element the object saves, as raw text: records compare by what they write.
std::string SavedXml(IXmlObject& object);
