#pragma once

// Registers the neighbours' components and the vision cone with the data loader.
void RegisterNeighbourTypes();
