#pragma once

// The C interface of a SAT device library (SAT/CF-e standard): texts are NUL-terminated UTF-8,
// the reply is the library's own buffer, valid until its next call.

#if defined(_WIN32) && !defined(_WIN64)
#define KAVRIN_SAT_CALL __stdcall
#else
#define KAVRIN_SAT_CALL
#endif

extern "C" {
using EnviarDadosVendaFunction = const char*(KAVRIN_SAT_CALL*)(int numeroSessao,
                                                               const char* codigoDeAtivacao,
                                                               const char* dadosVenda);
using CancelarUltimaVendaFunction = const char*(KAVRIN_SAT_CALL*)(int numeroSessao,
                                                                  const char* codigoDeAtivacao,
                                                                  const char* chave,
                                                                  const char* dadosCancelamento);
}
