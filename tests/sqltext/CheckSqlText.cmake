# Finds SQL statement texts in src/ that are put together with + or .arg()
# from something other than numbers and quoted names, and fails on one the
# list below does not know. Values from outside the program are bound as
# parameters (?) instead; only the places listed build statements, from the
# program's own class, table and column names and its own fragments.
# Run by ctest as: cmake -DSOURCE_DIR=<src> -P CheckSqlText.cmake
#
cmake_minimum_required(VERSION 3.25)

# Per file, how many such statements it holds today, each built from the
# program's own names and fragments (class and column names, date ranges,
# identities, the fixed parts of a report's statement). A new one fails: bind
# its values, or add it here when it holds the program's own text alone.
set(known_bankimport/BankImportStore.cpp 6)
set(known_database/DatabaseStatistics.cpp 1)
set(known_domain/BusObj.cpp 2)
set(known_persistence/Journal.cpp 5)
set(known_persistence/SqlObjectContainer.cpp 2)
set(known_persistence/SqlStatements.cpp 4)
set(known_reportdata/DashboardData.cpp 4)
set(known_reportdata/InvestReportData.cpp 5)
set(known_reportdata/PandLReportData.cpp 3)
set(known_reportdata/PropertyScheduleData.cpp 2)
set(known_reportdata/ReportStatements.cpp 7)
set(known_reportdata/TransactionFilter.cpp 6)
set(known_reports/frmInvestReportSelect.cpp 1)
set(known_reports/frmPropertyScheduleSelect.cpp 1)
set(known_reports/rpBudget.cpp 3)
set(known_screens/frmFinTransList.cpp 2)
set(known_screens/frmGLAccountList.cpp 1)
set(known_screens/frmGLAccountTypeEdit.cpp 2)
set(known_screens/frmTaxTypeList.cpp 1)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR not given")
endif()

# A string literal that is SQL: a keyword of a statement or a condition.
set(sql_literal "\"[^\"]*(SELECT |INSERT INTO|UPDATE [A-Za-z_%]+ SET|DELETE FROM|DELETE |WHERE |ORDER BY| AND [A-Za-z_.]+ *(=|<|>|IN|LIKE))[^\"]*\"")
# Operands that cannot carry text: numbers, and names quoted as names.
set(nested "\\(([^()]|\\([^()]*\\))*\\)")
set(safe_operand "((QString::number|SqlFloat|QuotedIdentifier)${nested}|[A-Za-z_>.-]*ObjectId\\(\\))")

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.h)
set(faults "")
foreach(name ${files})
  file(READ ${SOURCE_DIR}/${name} text)
  # One C++ statement per list item: the statement ends become list
  # separators. Brackets would group items for CMake, so they go first.
  string(REGEX REPLACE "//[^\n]*" "" text "${text}")
  foreach(grouping "[" "]" "\\" "\n")
    string(REPLACE "${grouping}" " " text "${text}")
  endforeach()
  string(REGEX REPLACE "\\\\\"" "" text "${text}")
  set(count 0)
  set(found "")
  foreach(statement IN LISTS text)
    if(NOT statement MATCHES "${sql_literal}")
      continue()
    endif()
    # What is left once literals ("") and safe operands (0) are put together.
    string(REGEX REPLACE "\"[^\"]*\"" "\"\"" stripped "${statement}")
    string(REGEX REPLACE "${safe_operand}" "0" stripped "${stripped}")
    set(previous "")
    while(NOT previous STREQUAL stripped)
      set(previous "${stripped}")
      string(REGEX REPLACE "(\"\"|0) *\\+? *(\"\"|0)" "\"\"" stripped "${stripped}")
      string(REGEX REPLACE "(QStringLiteral|QLatin1String|QString|[^A-Za-z0-9_])\\((\"\"|0)\\)" "\\2" stripped "${stripped}")
      string(REGEX REPLACE "\\.arg\\((\"\"|0)( *, *(\"\"|0))*\\)" "" stripped "${stripped}")
      string(REGEX REPLACE "[A-Za-z0-9_]+ *\\? *\"\" *: *\"\"" "\"\"" stripped "${stripped}")
    endwhile()
    string(REGEX REPLACE "\\+= *\"\" *$" "= \"\"" stripped "${stripped}")
    if(stripped MATCHES "\\+|\\.arg\\(|QuotedStr\\(")
      math(EXPR count "${count} + 1")
      string(REGEX REPLACE "[ \t]+" " " shown "${statement}")
      string(STRIP "${shown}" shown)
      string(SUBSTRING "${shown}" 0 200 shown)
      string(APPEND found "\n  src/${name}: ${shown}")
    endif()
  endforeach()
  if(NOT DEFINED known_${name})
    set(known_${name} 0)
  endif()
  if(count GREATER known_${name})
    string(APPEND faults "\n src/${name} builds ${count} statements from more than literals, numbers and quoted names "
                         "(known: ${known_${name}}):${found}")
  endif()
  set(found "")
endforeach()
if(faults)
  message(FATAL_ERROR "Statement texts put together from values; bind them as parameters (?):${faults}")
endif()
message(STATUS "Every statement text binds its values")
