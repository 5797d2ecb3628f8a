#pragma once

// The entry point's own calls: the product menu loaded at start-up and unloaded before quitting.
void LoadProductMenu();
void UnloadProductMenu();
