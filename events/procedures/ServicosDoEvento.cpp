// The services rendered at an event and their employees: SPIqrvServicoPrestadoEvento,
// SPIqrvServicoFuncionarioEvento, SPDqrvServicoPrestadoEvento (the service with its employees) and
// SPDqrvServicoFuncionarioEvento (the employees of a service), and the event's notes of extra
// information. -1 when the service or the event is not there.
#include "events/procedures/ApoioDoEvento.h"
#include "registers/procedures/ApoioEstrutura.h"

using namespace qrv::db;
using namespace qrv::registers::estrutura;
using namespace qrv::db::sig;

static const bool kDetalhesDoEventoRegistrados = qrv::eventos::RegistraDetalhesDoRegistro(QStringLiteral("Evento"));

QRV_PROCEDURE("SPDqrvServicoFuncionarioEvento", {{"@idServicoEvento", Int, In}, {"@Retorno", Int, InOut}},
              [](ProcCall& c) {
                  qrv::eventos::ExcluiFuncionariosDoServico(c, QStringLiteral("Evento"));
                  c.setOutput(QStringLiteral("@Retorno"), 1);
              });
