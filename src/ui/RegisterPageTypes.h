#pragma once

// Registers the pages, panel animations, settings menu, follow camera and helper pools with
// their designer-set fields and bindable methods. Call once at start-up, before the core
// loop's registrations so that the pages' full field lists are the ones kept.
void RegisterPageTypes();
