#pragma once

#include <vector>

// The slope behind the piles cut into blocks (slices) from the top of the
// slide down, from which the landslide thrust is worked out by the
// transfer-coefficient method.

struct SlopeBlock {
    double W = 0;      // weight, kN/m
    double beta = 0;   // inclination of the base, degrees, positive falling towards the piles
    double length = 0; // base length, m
    double c = 0;      // cohesion on the base, kPa
    double phi = 0;    // friction angle on the base, degrees
    double U = 0;      // pore-water force on the base, kN/m

    bool operator==(const SlopeBlock &o) const
    {
        return W == o.W && beta == o.beta && length == o.length && c == o.c && phi == o.phi
               && U == o.U;
    }
    bool operator!=(const SlopeBlock &o) const { return !(*this == o); }
};

// Most blocks a table, a file or an import may hold.
constexpr int kMaxSlopeBlocks = 20000;

// What happens to a negative thrust between two blocks.
enum NegativeThrust : short { CutNegative = 0, CarryNegative = 1 };

struct SlopeSection {
    std::vector<SlopeBlock> blocks;
    // Index from 0 of the block at whose lower end the pile row stands; -1
    // stands for the last block, whatever the number of blocks.
    int pileBlock = -1;
    // Thrust safety factor K of the design thrust.
    double factor = 1.25;
    short negative = CutNegative;
    // Combined horizontal seismic coefficient αw: a force αw·W at each
    // block's centroid pointing out of the slope; 0 outside the earthquake
    // case. Only a load case sets it; slope.xml does not carry it.
    double alphaW = 0;

    // The block index the pile row stands at, -1 for an empty table.
    int pileIndex() const { return pileBlock < 0 ? int(blocks.size()) - 1 : pileBlock; }

    bool operator==(const SlopeSection &o) const
    {
        return blocks == o.blocks && pileBlock == o.pileBlock && factor == o.factor
               && negative == o.negative && alphaW == o.alphaW;
    }
    bool operator!=(const SlopeSection &o) const { return !(*this == o); }
};
