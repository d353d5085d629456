#pragma once
// Plugs the catalogue into the splash's start-up steps (recording the data folder, the three
// downloads in turn, the wait for the tag list) and the standard content order into the catalogue
// filters. Runs by itself when the program starts; tests that reset the steps call it again.
class CatalogueStartup {
public:
    static void Install();
};
