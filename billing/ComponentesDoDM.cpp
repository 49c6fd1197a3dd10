// The invoice procedures the data module carries for every subsystem.
#include "app/uDMPai.h"

QRV_COMPONENTES_DO_DM({"SPIFatura", "dbo.SPIcntFatura"}, {"SPUFatura", "dbo.SPUcntFatura"},
                      {"SPDFatura", "dbo.SPDcntFatura"});
