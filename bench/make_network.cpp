// Writes a generated network to a file:
//   gen_network OUT.inp [junctions] [routing] [loops] [storage] [PROCESOS]
// PROCESOS adds water quality and groundwater.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "gen_network.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "uso: gen_network SALIDA.inp [nudos] [KINWAVE|DYNWAVE] [bucles] [depositos] [PROCESOS]\n");
    return 2;
  }
  nimb::bench::TNetworkShape shape;
  if (argc > 2) shape.Junctions = std::atoi(argv[2]);
  if (argc > 3) shape.Routing = argv[3];
  if (argc > 4) shape.LoopFraction = std::atof(argv[4]);
  if (argc > 5) shape.StorageFraction = std::atof(argv[5]);
  if (argc > 6) shape.Quality = shape.Groundwater = std::string(argv[6]) == "PROCESOS";
  std::ofstream(argv[1], std::ios::binary) << nimb::bench::GenerateNetworkInp(shape);
  return 0;
}
