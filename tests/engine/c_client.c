/* A plain C client of the engine library: the header compiles as strict C
 * and the analysis runs through the C entry points on byte buffers laid out
 * as the records are. */
#include <stdint.h>
#include <string.h>

#include "vantrel/vantrel.h"

static unsigned char units[VANTREL_UNITS_RECORD_SIZE];
static unsigned char design[VANTREL_DESIGN_RECORD_SIZE];
static unsigned char beam[VANTREL_BEAM_RECORD_SIZE];
static unsigned char result[VANTREL_RESULT_RECORD_SIZE];

static void Put(unsigned char* record, size_t offset, double value) { memcpy(record + offset, &value, sizeof value); }

int main(void) {
    int16_t caseCount = 0;
    int32_t stations = 0;
    int32_t combinations = 0;
    VantrelUnitsRecord* u = (VantrelUnitsRecord*)(void*)units;
    VantrelDesignRecord* d = (VantrelDesignRecord*)(void*)design;
    VantrelBeamRecord* b = (VantrelBeamRecord*)(void*)beam;

    Put(beam, 0, 240.0);      /* main span length */
    Put(beam, 294, -10.0);    /* uniform load 1, main span, dead load */
    Put(beam, 7494, 240.0);   /* its end */
    Put(beam, 32694, 1.4);    /* combination 0, dead load factor */
    SolveEntryPoint(u, d, b, "footer", (VantrelResultRecord*)(void*)result);

    memcpy(&caseCount, units + 2, sizeof caseCount);
    memcpy(&stations, result, sizeof stations);                  /* group 0, service main span */
    memcpy(&combinations, result + 5 * 72, sizeof combinations); /* group 5, service main span */
    if (caseCount != 1 || stations != 2 || combinations != 1) return 1;
    return SolveEntryPoint1(u, d, b) == 1 && SolveEntryPoint3a(u, d, b, 0) != 1 ? 0 : 1;
}
