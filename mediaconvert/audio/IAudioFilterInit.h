#pragma once
// How an audio filter graph asks its owner for a graph with a source and a sink that fit the
// owner's current input and output. Threading: the owner's thread.
struct AVFilterContext;
struct AVFilterGraph;

class IAudioFilterInit {
 public:
  // A new graph with its "abuffer" source and "abuffersink" sink; on failure nothing is handed out.
  virtual int InitFilterGraph(AVFilterGraph** graph, AVFilterContext** source, AVFilterContext** sink) = 0;

 protected:
  ~IAudioFilterInit() = default;
};
