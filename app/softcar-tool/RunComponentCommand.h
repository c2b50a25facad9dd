#pragma once

namespace CLI {
class App;
}  // namespace CLI

/// Adds "run-command --document DOC --object PATH --command TEXT [--content DIR]": builds the
/// objects of a content document (a scene or template under the content folder), finds the object
/// by its path of names ("Experiments/Trunk") and runs the component command of that menu text on
/// the first of its components that offers it (the registered methods without a parameter: the
/// experiments' "Sum", "Sum2" and "test"). Afterwards it prints the component's fields. When the
/// command is chosen, running it stores its exit status in `exitCode`: 0 done, 1 the document, the
/// object or the command was not found (logged, with the commands the object offers).
void AddRunComponentCommand(CLI::App& app, int& exitCode);
