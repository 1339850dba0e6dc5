# Makes the application icon from the program's own picture:
#
#   cmake -DPROGRAM=draw-on-me -DEVENTS=icon.events -DOUTPUT=icon.svg -P make_icon.cmake
#
# The program replays EVENTS into an SVG of its client area, which is wider than tall. Icons are
# square, so that SVG goes, element for element as the program wrote it, inside an outer square
# <svg> whose viewBox centres it with a margin. The outer one also widens every stroke: at icon
# sizes (48 to 256 pixels for a 641-unit-wide picture) the program's one-unit lines and small
# circles would be thinner than a pixel and fade away.
foreach(variable PROGRAM EVENTS OUTPUT)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "make_icon.cmake needs -D${variable}=...")
    endif()
endforeach()

set(margin 16)
set(stroke_width 6)

set(picture "${OUTPUT}.picture.svg")
execute_process(COMMAND "${PROGRAM}" --replay "${EVENTS}" --svg "${picture}"
                RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} could not draw the icon (${status}): ${errors}")
endif()
file(READ "${picture}" svg)

# The XML declaration may only open a document; everything after it is kept as it is.
string(REGEX REPLACE "^<\\?xml[^>]*\\?>\n" "" svg "${svg}")
if(NOT svg MATCHES "^<svg [^>]*width=\"([0-9]+)\" height=\"([0-9]+)\"")
    message(FATAL_ERROR "${picture} does not start with an <svg> of whole-unit width and height")
endif()
set(width ${CMAKE_MATCH_1})
set(height ${CMAKE_MATCH_2})

if(width GREATER height)
    set(side ${width})
else()
    set(side ${height})
endif()
math(EXPR side "${side} + 2 * ${margin}")
math(EXPR left "-(${side} - ${width}) / 2")
math(EXPR top "-(${side} - ${height}) / 2")

file(WRITE "${OUTPUT}"
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"128\" height=\"128\" "
     "viewBox=\"${left} ${top} ${side} ${side}\">\n"
     "<style>rect, circle { stroke-width: ${stroke_width}px; }</style>\n"
     "${svg}"
     "</svg>\n")
file(REMOVE "${picture}")
