-- A small test framework for engine and rule scripts, run inside the host.
-- A test file calls caso(nombre, fn) for each case; fn fails by raising an error.
-- Helpers: igual(a, b, que), cerca(a, b, tolerancia, que), cierto(v, que), falla(fn, patron).
local marco = {}
local bien, mal = 0, 0

local function mostrar(v)
	if type(v) == "vector" then
		return string.format("(%g, %g, %g)", v.x, v.y, v.z)
	elseif type(v) == "string" then
		return string.format("%q", v)
	end
	return tostring(v)
end

local function igual(a, b, que)
	if a ~= b then
		error(string.format("%s: %s ~= %s", que or "igual", mostrar(a), mostrar(b)), 2)
	end
end

local function cerca(a, b, tol, que)
	tol = tol or 1e-5
	local d
	if type(a) == "vector" and type(b) == "vector" then
		d = vector.magnitude(a - b)
	else
		d = math.abs(a - b)
	end
	if not (d <= tol) then
		error(string.format("%s: %s no está cerca de %s", que or "cerca", mostrar(a), mostrar(b)), 2)
	end
end

local function cierto(v, que)
	if not v then
		error((que or "cierto") .. ": es " .. mostrar(v), 2)
	end
end

-- fn must raise an error whose text contains `patron` (plain text).
local function falla(fn, patron, que)
	local ok, e = pcall(fn)
	if ok then
		error((que or "falla") .. ": no falló", 2)
	end
	if patron and not string.find(tostring(e), patron, 1, true) then
		error(string.format("%s: el error %s no contiene %s", que or "falla", mostrar(e), mostrar(patron)), 2)
	end
end

local function caso(nombre, fn)
	local ok, e = xpcall(fn, debug.traceback)
	if ok then
		bien += 1
	else
		mal += 1
		print("FALLA " .. nombre .. ": " .. tostring(e))
	end
end

function marco.entorno()
	local env = setmetatable({
		caso = caso,
		igual = igual,
		cerca = cerca,
		cierto = cierto,
		falla = falla,
		mostrar = mostrar,
	}, { __index = getfenv(0) })
	return env
end

function marco.terminar(nombre)
	return string.format("%d passed, %d failed (%s)", bien, mal, nombre)
end

return marco
