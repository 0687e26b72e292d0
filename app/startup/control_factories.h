#pragma once
// The XML tags of the program's own controls: registers, with the application object, one factory
// per own control class and for the kit's GIF player window and GIF skin, which the kit's stock
// registrar leaves out. Runs once at start-up, after the application object exists and before the
// first resource provider is added. A tag that is already registered keeps its first factory
// (silently), so a later registration of any of these classes changes nothing.
//
// Threading: user-interface thread.

void RegisterControlFactories();
