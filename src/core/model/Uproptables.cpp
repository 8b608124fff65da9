/*
 * Holds the property-editor rows for each visual category, meaning rain gages, subcatchments, the
 * four node kinds, the five link kinds and map labels, and derives records, defaults, hints and
 * choice lists from them. Each row pairs a record with a default text, a US units suffix, an SI
 * units suffix and a hint. The record holds a caption, an editor style (ps values), an edit mask
 * (pm values), a number and '\r'-separated choices. The per-category builders run once, the first
 * time Tables() is called, and fill one shared static array. PropRows and the functions built on
 * it read that array, while SetPropHint and SetPropMask change it in place, so their edits are
 * seen by every later caller. A row's position in its table is its property index: hints, masks
 * and default values are all addressed by that index.
 */
#include "model/Uproptables.h"

#include <array>

#include "model/Ucategories.h"
#include "model/Utext.h"

namespace nimb {

namespace {

// rain gage
std::vector<TPropRow> GageRows() {
  // Fifteen rows, with two psHeading rows that only group the series-name and file rows below
  // them. Headings carry empty defaults, units and hints. Several defaults are "*", and they are
  // kept as that literal text.
  return {
      {{"Nombre", psEdit, pmNoSpace, 0, ""}, "", "", "", "Nombre asignado por el usuario al pluviómetro"},
      {{"Coordenada X", psEdit, pmNumber, 0, ""}, "", "", "", "Coordenada X del pluviómetro en el plano de trabajo"},
      {{"Coordenada Y", psEdit, pmNumber, 0, ""}, "", "", "", "Coordenada Y del pluviómetro en el plano de trabajo"},
      {{"Descripción", psButton, pmNone, 0, ""}, "", "", "", "Comentario o descripción opcional del objeto"},
      {{"Marca", psEdit, pmNoSpace, 0, ""}, "", "", "", "Categoría o clasificación opcional del objeto"},
      {{"Formato de lluvia", psFixedList, pmNone, 0, "INTENSITY\rVOLUME\rCUMULATIVE"}, "INTENSITY", "", "", "Tipo de datos de lluvia almacenados en el pluviómetro"},
      {{"Intervalo de lluvia", psEditList, pmNone, 0, "0:01\r0:05\r0:10\r0:15\r0:20\r0:30\r1:00\r6:00\r12:00\r24:00"}, "1:00", "", "", "Intervalo de registro de datos de lluvia"},
      {{"Factor de corrección de nevadas", psEdit, pmNonNegative, 0, ""}, "1.0", "", "", "Factor de corrección aplicado a la nieve"},
      {{"Origen de datos", psFixedList, pmNone, 0, "TIMESERIES\rFILE"}, "TIMESERIES", "", "", "Origen de los datos de lluvia"},
      {{"SERIE TEMPORAL:", psHeading, pmNone, 0, ""}, "", "", "", ""},
      {{" - Nombre de la Serie", psEditList, pmNone, 0, ""}, "*", "", "", "Nombre de la serie temporal de datos de lluvia (hacer doble-click para editar la serie temporal)"},
      {{"ARCHIVO:", psHeading, pmNone, 0, ""}, "", "", "", ""},
      {{" - Nombre del Fichero", psButton, pmNone, 0, ""}, "*", "", "", "Nombre del fichero de datos de lluvia"},
      {{" - ID Estación", psEdit, pmNoSpace, 0, ""}, "*", "", "", "Identificativo de la estación de medida en el archivo de datos"},
      {{" - Unidades de lluvia", psFixedList, pmNone, 0, "IN\rMM"}, "MM", "", "", "Unidades de los datos de lluvia"},
  };
}

// subcatchment
std::vector<TPropRow> SubcatchRows() {
  // Twenty-four rows. The units columns hold ready-made suffixes with a leading space, such as "
  // (ac)" and " (ha)", which PropHint appends straight onto the hint. Rows with empty units get
  // nothing appended.
  return {
      {{"Nombre", psEdit, pmNoSpace, 0, ""}, "", "", "", "Nombre asignado por el usuario a la cuenca"},
      {{"Coordenada X", psEdit, pmNumber, 0, ""}, "", "", "", "Coordenada X de la cuenca en el plano de trabajo"},
      {{"Coordenada Y", psEdit, pmNumber, 0, ""}, "", "", "", "Coordenada Y de la cuenca en el plano de trabajo"},
      {{"Descripción", psButton, pmNone, 0, ""}, "", "", "", "Comentario o descripción opcional del objeto"},
      {{"Marca", psEdit, pmNoSpace, 0, ""}, "", "", "", "Categoría o clasificación opcional del objeto"},
      {{"Pluviómetro", psEditList, pmNoSpace, 0, ""}, "*", "", "", "Pluviómetro asignado a la cuenca"},
      {{"Descarga", psEdit, pmNoSpace, 0, ""}, "*", "", "", "Noombre del nudo u otra cuenca que recibe la escorrentía"},
      {{"Área", psEdit, pmNonNegative, 0, ""}, "5", " (ac)", " (ha)", "Área de la cuenca"},
      {{"Ancho", psEdit, pmNonNegative, 0, ""}, "500", " (ft)", " (m)", "Anchura característica del flujo debido a la escorrentía superficial"},
      {{"Pendiente (%)", psEdit, pmNonNegative, 0, ""}, "0.5", " (%)", " (%)", "Pendiente media de la superficie"},
      {{"Área impermeable (%)", psEdit, pmNonNegative, 0, ""}, "25", " (%)", " (%)", "Porcentaje del área total que es impermeable"},
      {{"Coef. n (Impermeable)", psEdit, pmNonNegative, 0, ""}, "0.02", "", "", "Coeficiente de Mannings N del área impermeable"},
      {{"Coef. n (Permeable)", psEdit, pmNonNegative, 0, ""}, "0.1", "", "", "Coeficiente de Mannings N del área permeable"},
      {{"Alm. Dep. (Impermeable)", psEdit, pmNonNegative, 0, ""}, "0.05", " (in)", " (mm)", "Almacenamiento en depresión del área impermeable"},
      {{"Alm. Dep. (Permeable)", psEdit, pmNonNegative, 0, ""}, "0.05", " (in)", " (mm)", "Almacenamiento en depresión del área permeable"},
      {{"(%) Area Imperm. sin Alm.Dep.", psEdit, pmNonNegative, 0, ""}, "25", " (%)", " (%)", "Porcentaje del área impermeable que no presenta almacenamiento en depresión"},
      {{"Flujo entre subáreas", psFixedList, pmNone, 0, "OUTLET\rIMPERVIOUS\rPERVIOUS"}, "OUTLET", "", "", "Selección del modelo interno de transporte de la escorrentía entre las áreas permeable e impermeable"},
      {{"(%) escorrentía transportada", psEdit, pmNonNegative, 0, ""}, "100", "", "", "Porcentaje de escorrentia transportado entre sub-áreas"},
      {{"Infiltración", psButton, pmNone, 0, ""}, "HORTON", "", "", "Parámetros de infiltración (hacer click para editar)"},
      {{"Aguas Subterráneas", psButton, pmNone, 0, ""}, "NO", "", "", "Parámetros del flujo de aguas subterráneas (hacer click para editar)"},
      {{"Capa de nieve", psEditList, pmNone, 0, ""}, "", "", "", "Nombre del juego de parámetros para el módulo de nieve (se emplea únicamente para el análisis del deshielo de la nieve)"},
      {{"Usos del suelo", psButton, pmNone, 0, ""}, "0", "", "", "Asignación de los usos del suelo a la cuenca (hacer click para editar)"},
      {{"Acumulación inicial", psButton, pmNone, 0, ""}, "NONE", "", "", "Almacenamiento inicial de contaminantes en la subcuenca (hacer click para editar)"},
      {{"Longitud Cauce", psEdit, pmNonNegative, 0, ""}, "0", "", "", "Longitud de cuneta (se emplea únicamente para las funciones de acumulación de contaminantes)"},
  };
}

// junction
std::vector<TPropRow> JunctionRows() {
  // Twelve rows. Every numeric default here is "0", and the length and area rows carry the ft/m
  // and ft2/m2 suffix pairs.
  return {
      {{"Nombre", psEdit, pmNoSpace, 0, ""}, "", "", "", "Nombre asignado por el usuario a la conexión"},
      {{"Coordenada X", psEdit, pmNumber, 0, ""}, "", "", "", "Coordenada X de la conexión en el plano de trabajo"},
      {{"Coordenada Y", psEdit, pmNumber, 0, ""}, "", "", "", "Coordenada Y de la conexión en el plano de trabajo"},
      {{"Descripción", psButton, pmNone, 0, ""}, "", "", "", "Comentario o descripción opcional del objeto"},
      {{"Marca", psEdit, pmNoSpace, 0, ""}, "", "", "", "Categoría o clasificación opcional del objeto"},
      {{"Aportes", psButton, pmNone, 0, ""}, "NO", "", "", "Pulsar para especificar aportes externos de agua u otros compuestos que se recogen en la conexión"},
      {{"Tratamiento", psButton, pmNone, 0, ""}, "NO", "", "", "Pulsar para especificar cualquier tratamiento de eliminación de contaminantes generado en la conexión"},
      {{"Cota del fondo", psEdit, pmNumber, 0, ""}, "0", " (ft)", " (m)", "Cota de la base de la conexión"},
      {{"Profundidad Máxima", psEdit, pmNonNegative, 0, ""}, "0", " (ft)", " (m)", "Profundidad de la conexión (entendida como la distancia entre la base de la conexión y la superficie del terreno)"},
      {{"Nivel inicial", psEdit, pmNonNegative, 0, ""}, "0", " (ft)", " (m)", "Nivel inicial del agua en la conexión"},
      {{"Altura de Sobrepresión", psEdit, pmNonNegative, 0, ""}, "0", " (ft)", " (m)", "Valor de la altura piezométrica por encima del nivel máximo en la conexión a partir de la cual ocurre el fenómeno de la inundación"},
      {{"Área de inundación", psEdit, pmNonNegative, 0, ""}, "0", " (ft2)", " (m2)", "Area en la parte superior del nudo sobre la que se produce el fenómeno de inundación"},
  };
}

// outfall
std::vector<TPropRow> OutfallRows() {
  // Sixteen rows. The three psHeading rows group the fixed-stage, tidal and time-series inputs
  // that follow each one. The Tipo choices and their default "FREE" come from the record's
  // '\r'-separated choice text.
  return {
      {{"Nombre", psEdit, pmNoSpace, 0, ""}, "", "", "", "Nombre asignado por el usuario al vertido"},
      {{"Coordenada X", psEdit, pmNumber, 0, ""}, "", "", "", "Coordenada X del vertido en el plano de trabajo"},
      {{"Coordenada Y", psEdit, pmNumber, 0, ""}, "", "", "", "Coordenada Y del vertido en el plano de trabajo"},
      {{"Descripción", psButton, pmNone, 0, ""}, "", "", "", "Comentario o descripción opcional del objeto"},
      {{"Marca", psEdit, pmNoSpace, 0, ""}, "", "", "", "Categoría o clasificación opcional del objeto"},
      {{"Aportes", psButton, pmNone, 0, ""}, "NO", "", "", "Pulsar para especificar aportes externos de agua u otros compuestos que se recogen en el vertido "},
      {{"Tratamiento", psButton, pmNone, 0, ""}, "NO", "", "", "Pulsar para especificar cualquier tratamiento de eliminación de contaminantes generado en el vertido "},
      {{"Cota del fondo", psEdit, pmNumber, 0, ""}, "0", " (ft)", " (m)", "Cota de la base del vertido"},
      {{"Compuerta antirretorno", psFixedList, pmNone, 0, "NO\rYES"}, "NO", "", "", "Seleccionar YES en el caso de que en el punto de vertido exista una compuerta para prevenir el flujo inverso"},
      {{"Tipo", psFixedList, pmNone, 0, "FREE\rNORMAL\rFIXED\rTIDAL\rTIMESERIES"}, "FREE", "", "", "Tipo de condición de contorno en el vertido"},
      {{"Vertido a nivel fijo", psHeading, pmNone, 0, ""}, "", "", "", ""},
      {{"  Nivel fijo Vertido", psEdit, pmNumber, 0, ""}, "0", " (ft)", " (m)", "Nivel de agua para el caso de una condición de contono de nivel fijo en el punto de vertido"},
      {{"Vertido contra marea", psHeading, pmNone, 0, ""}, "", "", "", ""},
      {{"  Nombre Curva Marea", psEditList, pmNoSpace, 0, ""}, "*", "", "", "Nombre de la curva de marea empleada para la condición de contorno de tipo marea (después de especificar una curva, puede hacerse double-click para editarla)"},
      {{"Vertido variable en el tiempo", psHeading, pmNone, 0, ""}, "", "", "", ""},
      {{"  Nombre Serie Temporal", psEditList, pmNoSpace, 0, ""}, "*", "", "", "Nombre de la serie temporal para la condición de contorno de vertido variable en el tiempo (después de especificar la serie temporal, puede hacerse double-click para editarla)"},
  };
}

// divider
std::vector<TPropRow> DividerRows() {
  // Twenty-two rows. The flow rows of the cutoff and weir groups carry no units suffix, so their
  // hints end without a unit.
  return {
      {{"Nombre", psEdit, pmNoSpace, 0, ""}, "", "", "", "Nombre asignado por el usuario al divisor"},
      {{"Coordenada X", psEdit, pmNumber, 0, ""}, "", "", "", "Coordenada X del divisor en el plano de trabajo"},
      {{"Coordenada Y", psEdit, pmNumber, 0, ""}, "", "", "", "Coordenada Y del divisor en el plano de trabajo"},
      {{"Descripción", psButton, pmNone, 0, ""}, "", "", "", "Comentario o descripción opcional del objeto"},
      {{"Marca", psEdit, pmNoSpace, 0, ""}, "", "", "", "Categoría o clasificación opcional del objeto"},
      {{"Aportes", psButton, pmNone, 0, ""}, "NO", "", "", "Pulsar para especificar aportes externos de agua u otros compuestos que se recogen en el divisor "},
      {{"Tratamiento", psButton, pmNone, 0, ""}, "NO", "", "", "Pulsar para especificar cualquier tratamiento de eliminación de contaminantes generado en el divisor "},
      {{"Cota del fondo", psEdit, pmNumber, 0, ""}, "0", " (ft)", " (m)", "Cota del fondo del divisor"},
      {{"Profundidad", psEdit, pmNonNegative, 0, ""}, "0", " (ft)", " (m)", "Profundidad del divisor (entendida como la distancia entre la base de la conexión y la superficie del terreno)"},
      {{"Nivel inicial", psEdit, pmNonNegative, 0, ""}, "0", " (ft)", " (m)", "Nivel inicial de agua en el nudo"},
      {{"Sobrepresión", psEdit, pmNonNegative, 0, ""}, "0", " (ft)", " (m)", "Valor máximo de la altura piezométrica por encima del nivel máximo en la conexión a partir de la cual ocurre el fenómeno de la inundación"},
      {{"Area de inundación", psEdit, pmNonNegative, 0, ""}, "0", " (ft2)", " (m2)", "Area en la parte superior del depósito sobre la que se produce el fenómeno de inundación"},
      {{"Línea de división", psEdit, pmNoSpace, 0, ""}, "*", "", "", "Nombre de la línea que recibe el agua derivada por el divisor"},
      {{"Tipo Divisor", psFixedList, pmNone, 0, "CUTOFF\rTABULAR\rWEIR\rOVERFLOW"}, "CUTOFF", "", "", "Tipo de divisor de caudal seleccionado"},
      {{"Divisor de corte (CUTOFF)", psHeading, pmNone, 0, ""}, "", "", "", ""},
      {{"  Caudal corte", psEdit, pmNonNegative, 0, ""}, "0", "", "", "Valor del caudal de corte empleado en el divisor de corte (CUTOFF) en unidades de caudal"},
      {{"Divisor tabular (TABULAR)", psHeading, pmNone, 0, ""}, "", "", "", ""},
      {{"  Nombre Curva", psEditList, pmNoSpace, 0, ""}, "*", "", "", "Nombre de la curva de divisor empleada en el divisor de tipo tabular (TABULAR) (después de especificar la curva, puede realizarse doble clic para editarla)"},
      {{"Divisor tipo vertedero (WEIR)", psHeading, pmNone, 0, ""}, "", "", "", ""},
      {{"  Caudal. Mín", psEdit, pmNonNegative, 0, ""}, "0", "", "", "Caudal mínimo a partir del cuando comienza la derivación de caudal para un divisor de tipo vertedero (WEIR) en unidades de caudal"},
      {{"  Altura vertedero", psEdit, pmNonNegative, 0, ""}, "0", " (ft)", " (m)", "Altura máxima del vertedero que corresponde con el máximo caudal derivado"},
      {{"  Coeficiente", psEdit, pmNonNegative, 0, ""}, "0", "", "", "Coeficiente de descarga para un divisor de tipo vertedero (WEIR)"},
  };
}

// storage
std::vector<TPropRow> StorageRows() {
  // Twenty rows. The three coefficient rows of the functional curve use "ft" and "m" without the
  // leading space and parentheses that other rows use, so PropHint joins them to the hint with no
  // gap.
  return {
      {{"Nombre", psEdit, pmNoSpace, 0, ""}, "", "", "", "Nombre asignado por el usuario al depósito"},
      {{"Coordenada X", psEdit, pmNumber, 0, ""}, "", "", "", "Coordenada X del divisor en el plano de trabajo"},
      {{"Coordenada Y", psEdit, pmNumber, 0, ""}, "", "", "", "Coordenada Y del divisor en el plano de trabajo"},
      {{"Descripción", psButton, pmNone, 0, ""}, "", "", "", "Comentario o descripción opcional del objeto"},
      {{"Marca", psEdit, pmNoSpace, 0, ""}, "", "", "", "Categoría o clasificación opcional del objeto"},
      {{"Aportes", psButton, pmNone, 0, ""}, "NO", "", "", "Pulsar para especificar aportes externos de agua u otros compuestos que se recogen en el divisor "},
      {{"Tratamiento", psButton, pmNone, 0, ""}, "NO", "", "", "Pulsar para especificar cualquier tratamiento de eliminación de contaminantes generado en el divisor "},
      {{"Cota del fondo", psEdit, pmNumber, 0, ""}, "0", " (ft)", " (m)", "Cota del fondo del depósito"},
      {{"Nivel Máximo", psEdit, pmNonNegative, 0, ""}, "5", " (ft)", " (m)", "Nivel máximo del depósito"},
      {{"Nivel inicial", psEdit, pmNonNegative, 0, ""}, "0", " (ft)", " (m)", "Nivel inicial de agua en el depósito"},
      {{"Area de inundación", psEdit, pmNonNegative, 0, ""}, "0", " (ft2)", " (m2)", "Area en la parte superior del depósito sobre la que se produce el fenómeno de inundación"},
      {{"Factor de evaporación", psEdit, pmNonNegative, 0, ""}, "0", "", "", "Fracción del potencial de evaporación que se emplea para la superficie de agua del depósito(es decir, introducir 1 para evaporación completa y 0 en el caso de no considerar evaporación)"},
      {{"Infiltración", psButton, pmNone, 0, ""}, "NO", "", "", "Pulsar para espeficicar la infiltración en la base del depósito"},
      {{"Curva de almacenamiento", psFixedList, pmNone, 0, "FUNCTIONAL\rTABULAR"}, "FUNCTIONAL", "", "", "Método para describir la geometría del depósito"},
      {{"Curva definida por función", psHeading, pmNone, 0, ""}, "", "", "", ""},
      {{"  Coeficiente", psEdit, pmNonNegative, 0, ""}, "1000", "ft", "m", "Coeficiente A en la expresión Area = A*Nivel^B + C con el nivel en m"},
      {{"  Exponente", psEdit, pmNonNegative, 0, ""}, "0", "ft", "m", "Coeficiente B en la expresión Area = A*Nivel^B + C con el nivel en m"},
      {{"  Constante", psEdit, pmNonNegative, 0, ""}, "0", "ft", "m", "Coeficiente C en la expresión Area = A*Nivel^B + C con el nivel en m"},
      {{"Curva definida por tabla", psHeading, pmNone, 0, ""}, "", "", "", ""},
      {{"  Nombre Curva", psEditList, pmNoSpace, 0, ""}, "*", "", "", "Nombre de la curva de depósito a emplear(después de especificar una curva, puede hacerse doble click para editarla)"},
  };
}

// conduit
std::vector<TPropRow> ConduitRows() {
  // Eighteen rows, indices 0 to 17. DefaultPropValues extends this category's defaults right after
  // the last row, starting at index 18. Appending a row here would therefore have its default
  // overwritten by that code.
  return {
      {{"Nombre", psEdit, pmNoSpace, 0, ""}, "", "", "", "Nombre asignado por el usuario al conducto"},
      {{"Nudo inicial", psEdit, pmNoSpace, 0, ""}, "", "", "", "Nombre del nudo inicial del conducto "},
      {{"Nudo final", psEdit, pmNoSpace, 0, ""}, "", "", "", "Nombre del nudo final del conducto "},
      {{"Descripción", psButton, pmNone, 0, ""}, "", "", "", "Comentario o descripción opcional del objeto"},
      {{"Marca", psEdit, pmNoSpace, 0, ""}, "", "", "", "Categoría o clasificación opcional del objeto"},
      {{"Forma", psButton, pmNone, 0, ""}, "CIRCULAR", "", "", "Pulsar para editar la geometría de la sección transversal del conducto"},
      {{"Altura (Prof.Máx.)", psEdit, pmNonNegative, 0, ""}, "1", " (ft)", " (m)", "Pronfudidad de la sección transversal"},
      {{"Longitud", psEdit, pmNonNegative, 0, ""}, "400", " (ft)", " (m)", "Longitud del conducto"},
      {{"Coef. Manning (n)", psEdit, pmNonNegative, 0, ""}, "0.01", "", "", "Coeficiente de Manning del conducto"},
      {{"Desnivel Entrada", psEdit, pmNonNegative, 0, ""}, "0", " (ft)", " (m)", "Altura de la base del conducto sobre la cota de fondo del nudo inicial"},
      {{"Desnivel Salida", psEdit, pmNonNegative, 0, ""}, "0", " (ft)", " (m)", "Altura de la base del conducto sobre la cota de fondo del nudo final"},
      {{"Caudal inicial", psEdit, pmNumber, 0, ""}, "0", "", "", "Caudal inicial en el conducto (unidades de caudal)"},
      {{"Caudal máximo", psEdit, pmNonNegative, 0, ""}, "0", "", "", "Caudal máximo permitido durante el modelo hidráulico de simulación de la onda dinámica (unidades de caudal) - utilizar 0 si no de desea aplicar este límite de caudal máximo"},
      {{"Coef. Pérd. Entrada", psEdit, pmNumber, 0, ""}, "0", "", "", "Coeficiente de pérdidas de energía en la entrada del conducto"},
      {{"Coef. Pérd. Salida", psEdit, pmNumber, 0, ""}, "0", "", "", "Coeficiente de pérdidas de energía en la salida del conducto"},
      {{"Coef. Pérd. Medio", psEdit, pmNumber, 0, ""}, "0", "", "", "Coeficiente de pérdidas de energía distribuidas a lo largo de la longitud del conducto"},
      {{"Compuerta antirretorno", psFixedList, pmNone, 0, "NO\rYES"}, "NO", "", "", "Seleccionar YES (SI) en el caso de instalar una compuerta en el conducto para prevenir el flujo inverso"},
      {{"Código Paso Inferior", psEdit, pmNone, 0, ""}, "", "", "", "Código del paso inferior (dejar en blanco si no es aplicable)"},
  };
}

// pump
std::vector<TPropRow> PumpRows() {
  // Nine rows. Initial status defaults to "ON", which is the second entry of the "OFF\rON"
  // choices.
  return {
      {{"Nombre", psEdit, pmNoSpace, 0, ""}, "", "", "", "Nombre asignado por el usuario a la bomba"},
      {{"Nudo inicial", psEdit, pmNoSpace, 0, ""}, "", "", "", "Nombre del nudo inicial de la bomba"},
      {{"Nudo final", psEdit, pmNoSpace, 0, ""}, "", "", "", "Nombre del nudo final de la bomba"},
      {{"Descripción", psButton, pmNone, 0, ""}, "", "", "", "Comentario o descripción opcional del objeto"},
      {{"Marca", psEdit, pmNoSpace, 0, ""}, "", "", "", "Categoría o clasificación opcional del objeto"},
      {{"Curva de la bomba", psEditList, pmNoSpace, 0, ""}, "*", "", "", "Nombre de la curva de la bomba (o * si es una bomba ideal). (Después de especificar una curva, puede editarla haciendo doble clic)"},
      {{"Estado inicial", psFixedList, pmNone, 0, "OFF\rON"}, "ON", "", "", "Estado inicial de la bomba: ON (Marcha) u OFF (Paro)"},
      {{"Nivel de arranque", psEdit, pmNumber, 0, ""}, "0", " (ft)", " (m)", "Nivel en el nudo inicial para el cual arranca la bomba"},
      {{"Nivel de parada", psEdit, pmNumber, 0, ""}, "0", " (ft)", " (m)", "Nivel en el nudo inicial para el cual para la bomba"},
  };
}

// orifice
std::vector<TPropRow> OrificeRows() {
  // Thirteen rows. Type and shape are fixed lists with two choices each, and the defaults are the
  // first choice of each.
  return {
      {{"´Nombre", psEdit, pmNoSpace, 0, ""}, "", "", "", "Nombre asignado por el usuario al orificio"},
      {{"Nudo inicial", psEdit, pmNoSpace, 0, ""}, "", "", "", "Nombre del nudo inicial del orificio"},
      {{"Nudo final", psEdit, pmNoSpace, 0, ""}, "", "", "", "Nombre del nudo final del orificio"},
      {{"Descripción", psButton, pmNone, 0, ""}, "", "", "", "Comentario o descripción opcional del objeto"},
      {{"Marca", psEdit, pmNoSpace, 0, ""}, "", "", "", "Categoría o clasificación opcional del objeto"},
      {{"Tipo", psFixedList, pmNone, 0, "SIDE\rBOTTOM"}, "SIDE", "", "", "Tipo de orificio"},
      {{"Forma", psFixedList, pmNone, 0, "CIRCULAR\rRECT_CLOSED"}, "CIRCULAR", "", "", "Forma del orificio"},
      {{"Altura", psEdit, pmNonNegative, 0, ""}, "1", " (ft)", " (m)", "Altura del orificio cuando está completamente abierto"},
      {{"Anchura", psEdit, pmNonNegative, 0, ""}, "1", " (ft)", " (m)", "Ancho del orificio cuando está completamente abierto"},
      {{"Desnivel en la entrada", psEdit, pmNumber, 0, ""}, "0", " (ft)", " (m)", "Altura de la parte inferior del orificio por encima de la cota de fondo del nudo"},
      {{"Coeficiente descarga", psEdit, pmNonNegative, 0, ""}, "0.65", "", "", "Coeficiente de descarga (adimensional)"},
      {{"Compuerta antirretorno", psFixedList, pmNone, 0, "NO\rYES"}, "NO", "", "", "Seleccionar YES (SI) en el caso de instalar una compuerta en el orificio para prevenir el flujo inverso"},
      {{"Tiempo de apertura/cierre", psEdit, pmNonNegative, 0, ""}, "0", "", "", "Tiempo necesario para abrir o cerrar un orificio con compuerta (horas)"},
  };
}

// weir
std::vector<TPropRow> WeirRows() {
  // Fourteen rows, indices 0 to 13. DefaultPropValues adds one value at index 14 after them, so
  // the table must stay at fourteen rows for that slot to stay outside the editor rows.
  return {
      {{"Nombre", psEdit, pmNoSpace, 0, ""}, "", "", "", "Nombre asignado por el usuario al vertedero"},
      {{"Nudo inicial", psEdit, pmNoSpace, 0, ""}, "", "", "", "Nombre del nudo inicial del vertedero"},
      {{"Nudo final", psEdit, pmNoSpace, 0, ""}, "", "", "", "Nombre del nudo final del vertedero"},
      {{"Descripción", psButton, pmNone, 0, ""}, "", "", "", "Comentario o descripción opcional del objeto"},
      {{"Marca", psEdit, pmNoSpace, 0, ""}, "", "", "", "Categoría o clasificación opcional del objeto"},
      {{"Tipo", psFixedList, pmNone, 0, "TRANSVERSE\rSIDEFLOW\rV-NOTCH\rTRAPEZOIDAL"}, "TRANSVERSE", "", "", "Tipo de vertedero"},
      {{"Altura", psEdit, pmNonNegative, 0, ""}, "1", " (ft)", " (m)", "Altura vertical de la abertura del vertedero"},
      {{"Longitud", psEdit, pmNonNegative, 0, ""}, "1", " (ft)", " (m)", "Longitud horizontal de la abertura del vertedero (o corona para vertederos tipo V-NOTCH)"},
      {{"Pendiente lateral", psEdit, pmNonNegative, 0, ""}, "0", "", "", "Pendiente (ancho/alto) de las paredes laterales de los vertederos trapezoidales (TRAPEZOIDAL)"},
      {{"Altura de cresta", psEdit, pmNonNegative, 0, ""}, "0", " (ft)", " (m)", "Altura de la parte inferior de la abertura del vertedero respecto de la cota del fondo del nudo inicial"},
      {{"Coeficiente descarga", psEdit, pmNonNegative, 0, ""}, "2.4", " (CFS)", " (CMS)", "Coeficiente de descarga de pa parte central del vertedero"},
      {{"Compuerta antirretorno", psFixedList, pmNone, 0, "NO\rYES"}, "NO", "", "", "Seleccionar YES (SI) en el caso de instalar una compuerta en el vertedero para prevenir el flujo inverso"},
      {{"Contracciones", psFixedList, pmNone, 0, "0\r1\r2"}, "0", "", "", "Número de bordes biselados para vertederos cuya anchura es menor que la conducción."},
      {{"Coeficiente de borde", psEdit, pmNonNegative, 0, ""}, "0", " (CFS)", " (CMS)", "Coeficiente de descarga del flujo en los laterales triangulares de un vertedero de tipo trapezoidal (TRAPEZOIDAL)"},
  };
}

// outlet
std::vector<TPropRow> OutletRows() {
  // Thirteen rows. As in the storage table, the functional-curve coefficients use bare "pies" and
  // "metros" units, so no space separates them from the hint text.
  return {
      {{"Nombre", psEdit, pmNoSpace, 0, ""}, "", "", "", "Nombre asignado por el usuario a la descarga"},
      {{"Nudo inicial", psEdit, pmNoSpace, 0, ""}, "", "", "", "Nombre del nudo inicial de la descarga"},
      {{"Nudo final", psEdit, pmNoSpace, 0, ""}, "", "", "", "Nombre del nudo final de la descarga"},
      {{"Descripción", psButton, pmNone, 0, ""}, "", "", "", "Comentario o descripción opcional del objeto"},
      {{"Marca", psEdit, pmNoSpace, 0, ""}, "", "", "", "Categoría o clasificación opcional del objeto"},
      {{"Desnivel en la entrada", psEdit, pmNonNegative, 0, ""}, "0", " (ft)", " (m)", "Altura de la descarga sobre la cota de fondo del nudo inicial"},
      {{"Compuerta antirretorno", psFixedList, pmNone, 0, "NO\rYES"}, "NO", "", "", "Seleccionar YES (SI) en el caso de instalar una compuerta en la descarga o salida para prevenir el flujo inverso"},
      {{"Curva de variación", psFixedList, pmNone, 0, "FUNCTIONAL/DEPTH\rTABULAR/DEPTH\rFUNCTIONAL/HEAD\rTABULAR/HEAD"}, "FUNCTIONAL/DEPTH", "", "", "Método para definir la descarga de caudal en función de la altura o el nivel en la misma"},
      {{"Curva definida mediante Función", psHeading, pmNone, 0, ""}, "", "", "", ""},
      {{"  Coeficiente", psEdit, pmNonNegative, 0, ""}, "10.0", "pies", "metros", "Valor de A en la expresión Caudal = A*y^B con y (=nivel o altura)"},
      {{"  Exponente", psEdit, pmNonNegative, 0, ""}, "0.5", "pies", "metros", "Valor de B en la expresión Caudal = A*y^B con y (=nivel o altura)"},
      {{"Curva definida mediante Tabla", psHeading, pmNone, 0, ""}, "", "", "", ""},
      {{"  Nombre Curva", psEditList, pmNoSpace, 0, ""}, "*", "", "", "Nombre de la Curva de Descarga que relaciona el caudal con el nivel o la altura (después de especificar una curva, puede hacerse doble click para editarla)"},
  };
}

// map label
std::vector<TPropRow> LabelRows() {
  // Five rows. Unlike every other table, the first row is the label text, edited with mask pmNone
  // rather than pmNoSpace.
  return {
      {{"Texto", psEdit, pmNone, 0, ""}, "", "", "", "Texto de la etiqueta"},
      {{"Coordenada X", psEdit, pmNumber, 0, ""}, "", "", "", "Coordenada X de la esquina superior izquierda de la etiqueta en el plano"},
      {{"Coordenada Y", psEdit, pmNumber, 0, ""}, "", "", "", "Coordenada Y de la esquina superior izquierda de la etiqueta en el plano"},
      {{"Nudo de anclaje", psEdit, pmNoSpace, 0, ""}, "", "", "", "Nombre del nudo o cuenca respecto de la cual queda anclada la etiqueta cuando se realiza determinado nivel de zoom en el plano (opcional)"},
      {{"Fuente", psButton, pmNone, 0, ""}, "", "", "", "Hacer clicl para editar la fuente de la etiqueta"},
  };
}

// Returns the one mutable table array behind PropRows, SetPropHint and SetPropMask. A
// function-local static is built on first use, and C++ guarantees that this first initialization
// happens once, even with concurrent callers.
std::array<std::vector<TPropRow>, CATEGORY_COUNT>& Tables() {
  // The lambda builds the whole array in one go. Categories not assigned below keep a
  // default-constructed empty vector, so they have no rows.
  static std::array<std::vector<TPropRow>, CATEGORY_COUNT> tables = [] {
    // Slots are indexed by category constant, so the order of the assignments below does not
    // matter.
    std::array<std::vector<TPropRow>, CATEGORY_COUNT> t;
    t[ocRainGage] = GageRows();
    t[ocSubcatch] = SubcatchRows();
    t[ocJunction] = JunctionRows();
    t[ocOutfall] = OutfallRows();
    t[ocDivider] = DividerRows();
    t[ocStorage] = StorageRows();
    t[ocConduit] = ConduitRows();
    t[ocPump] = PumpRows();
    t[ocOrifice] = OrificeRows();
    t[ocWeir] = WeirRows();
    t[ocOutlet] = OutletRows();
    t[ocMapLabel] = LabelRows();
    return t;
  }();
  // Callers get a reference to the static array, not a copy. Edits made through it persist for the
  // rest of the run.
  return tables;
}

}  // namespace

// Looks up the rows of a category for reading. Categories inside the range but without a table
// yield their empty vector.
const std::vector<TPropRow>& PropRows(int cat) {
  // A shared empty result for categories outside 0..CATEGORY_COUNT-1. Returning a reference to a
  // local static keeps the reference valid after the call.
  static const std::vector<TPropRow> none;
  // Any negative or too-large category falls through to the empty vector, so callers never index
  // past the array.
  return cat >= 0 && cat < CATEGORY_COUNT ? Tables()[cat] : none;
}

// Copies the record of each row in table order, so element i of the result describes property i.
// An empty table gives an empty vector.
std::vector<TPropRecord> RowRecords(const std::vector<TPropRow>& rows) {
  std::vector<TPropRecord> records;
  for (const TPropRow& row : rows) records.push_back(row.Record);
  return records;
}

// Copies the default text of each row in table order. Heading rows contribute their empty default,
// which keeps the result aligned with the row indices.
std::vector<std::string> RowDefaults(const std::vector<TPropRow>& rows) {
  std::vector<std::string> values;
  for (const TPropRow& row : rows) values.push_back(row.Default);
  return values;
}

// Records for a category, or an empty vector for any category without rows.
std::vector<TPropRecord> PropRecords(int cat) { return RowRecords(PropRows(cat)); }

// Builds the hint for one row by appending the units suffix of the chosen system to the hint text.
// For example, subcatchment row 7 with measurementSystem 1 gives "Área de la cuenca" + " (ha)".
// The same row with measurementSystem 0 gives "Área de la cuenca (ac)".
std::string PropHint(int cat, int row, int measurementSystem) {
  const std::vector<TPropRow>& rows = PropRows(cat);
  // An out-of-range row, or any row of a category without a table, returns an empty string rather
  // than failing.
  if (row < 0 || row >= static_cast<int>(rows.size())) return {};
  const TPropRow& r = rows[row];
  // Only 0 selects the US suffix, and every other value selects the SI suffix. A heading row has
  // an empty hint and empty units, so it yields an empty string.
  return r.Hint + (measurementSystem == 0 ? r.UnitsUS : r.UnitsSI);
}

// Replaces a row's hint text in the shared table. The units suffixes are left alone, so PropHint
// still appends them to the new text.
void SetPropHint(int cat, int row, const std::string& hint) {
  if (cat < 0 || cat >= CATEGORY_COUNT) return;
  std::vector<TPropRow>& rows = Tables()[cat];
  // An invalid category or row is ignored without any signal to the caller.
  if (row >= 0 && row < static_cast<int>(rows.size())) rows[row].Hint = hint;
}

// Splits a record's choice text into its entries. For example, "NO\rYES" gives {"NO", "YES"}.
std::vector<std::string> PropChoices(const TPropRecord& record) {
  // Free-text rows have empty choice text and return no entries. SplitText is not called for them.
  if (record.Choices.empty()) return {};
  return SplitText(record.Choices, '\r');
}

// Gives the default value of each property of a category in row order. Conduits and weirs also get
// values beyond their editor rows.
std::vector<std::string> DefaultPropValues(int cat) {
  std::vector<std::string> values = RowDefaults(PropRows(cat));
  // Conduit defaults grow from 18 rows to 23 values. Indices 18 to 20 become "0", 21 becomes "1"
  // and 22 becomes empty. No editor row backs these extra values.
  if (cat == ocConduit) {
    // resize keeps the 18 row defaults and adds empty strings up to index 22. If the table ever
    // held more than 23 rows, this call would cut the extra defaults off.
    values.resize(23);
    values[18] = "0";
    values[19] = "0";
    values[20] = "0";
    values[21] = "1";
    values[22] = "";
  } else if (cat == ocWeir) {
    // Weir defaults grow from 14 rows to 15 values.
    values.resize(15);
    // The extra weir value at index 14 is "RECT_OPEN", a text that none of the weir rows' choice
    // lists contains.
    values[14] = "RECT_OPEN";
  }
  return values;
}

// Changes a row's edit mask in the shared table, so later PropRecords results carry the new mask.
// Invalid categories and rows are ignored.
void SetPropMask(int cat, int row, TEditMask mask) {
  if (cat < 0 || cat >= CATEGORY_COUNT) return;
  std::vector<TPropRow>& rows = Tables()[cat];
  // Only the mask is changed. Caption, style, choices, default and hint stay as they were built.
  if (row >= 0 && row < static_cast<int>(rows.size())) rows[row].Record.EditMask = mask;
}

}  // namespace nimb
