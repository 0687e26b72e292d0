#pragma once
// How a video filter graph asks its owner for a graph with a source and a sink that fit the
// owner's current input and output. Threading: the owner's thread.
struct AVFilterContext;
struct AVFilterGraph;

class IVideoFilterInit {
 public:
  // A new graph with its "buffer" source and "buffersink" sink; on failure nothing is handed out.
  virtual int InitFilterGraph(AVFilterGraph** graph, AVFilterContext** source, AVFilterContext** sink) = 0;

 protected:
  ~IVideoFilterInit() = default;
};
