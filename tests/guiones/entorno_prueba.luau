-- Module loading, the rules' environment and its shared globals, Enum, Random, VizuzurAV.
local function mundoNuevo()
	local env = setmetatable({}, { __index = getfenv(0) })
	local W = compilar("motor/mundo", env)()
	ponerMetaVector(W.metaVector)
	local fallos = {}
	W.fallo = function(t)
		fallos[#fallos + 1] = t
	end
	return W, fallos, env
end

local W, fallos, envMotor = mundoNuevo()
local C = W.comun
local v = vector.create

caso("require carga una vez y guarda por objeto", function()
	local m = W.compartido.Contador
	local a = C.require(m)
	local b = C.require(m)
	igual(rawequal(a, b), true, "la misma tabla")
	igual(W.espacio:GetAttribute("cargas"), 1, "corrió una vez")
	igual(a.nombre, "Contador", "script es el ModuleScript")
	igual(W.hechos[m], a)
	-- Another ModuleScript with the same path is another module.
	local copia = W.nuevo("ModuleScript")
	copia.pr.ruta = m.ruta
	C.require(copia)
	igual(W.espacio:GetAttribute("cargas"), 2, "por objeto, no por ruta")
end)

caso("un módulo que devuelve nil se carga cada vez", function()
	local m = W.compartido.Nulo
	igual(C.require(m), nil)
	igual(C.require(m), nil)
	igual(W.espacio:GetAttribute("nulos"), 2)
end)

caso("W.modulos da el valor sin compilar", function()
	local m = W.nuevo("ModuleScript")
	local propio = {}
	W.modulos[m] = propio
	igual(C.require(m), propio)
	-- It wins over the script too.
	local roto = W.compartido.Roto
	W.modulos[roto] = propio
	igual(C.require(roto), propio)
	W.modulos[roto] = nil
	W.hechos[roto] = nil
end)

caso("require: errores", function()
	falla(function()
		C.require(W.compartido.Roto)
	end, "reglas/shared/Roto", "el error del compilador llega a quien pide")
	falla(function()
		C.require(nil)
	end, "ModuleScript")
	falla(function()
		C.require(W.nuevo("ModuleScript"))
	end, nil, "sin ruta")
end)

caso("cada guion tiene su entorno; comun detrás", function()
	local g = C.require(W.compartido.Globales)
	igual(g.leer(), "de Globales", "su global")
	igual(C.Fuga, nil, "no pasa a comun")
	igual(envMotor.Fuga, nil, "ni al entorno del motor")
	igual(g.script, W.compartido.Globales)
	igual(g.reloj, W.reloj, "os.clock es el reloj del mundo")
	local e1, e2 = W.entorno(1), W.entorno(2)
	igual(e1.script, 1)
	igual(e2.script, 2)
	igual(e1.Vector3, C.Vector3, "cae en comun")
	igual(e1.math, math, "y comun en las bibliotecas")
	igual(e1.compilar, compilar, "y en las funciones del anfitrión")
end)

caso("W.correr corre un guion bajo su carpeta", function()
	local r = W.correr("reglas/server/Eco", W.servidor)
	igual(r, "servidor")
	local s = W.servidor.hijos[#W.servidor.hijos]
	igual(s.clase, "Script")
	igual(s.Parent, W.servidor)
	falla(function()
		W.correr("reglas/server/NoHay", W.servidor)
	end, "no existe reglas/server/NoHay")
end)

caso("los globales compartidos", function()
	igual(C.workspace, W.espacio)
	igual(C.game:GetService("Lighting"), W.servicio("Lighting"))
	igual(C.game.GameId, 0)
	C.game:BindToClose(function() end)
	igual(C.Instance.new("Folder").clase, "Folder")
	igual(C.Instance.new("Part", W.espacio).Parent, nil, "Instance.new no toma padre")
	for _, n in { "BrickColor", "PhysicalProperties", "NumberRange", "NumberSequence", "ColorSequence" } do
		local t = C[n].new(1, "dos", 3)
		igual(#t, 3, n)
		igual(t[2], "dos", n)
	end
	igual(C.os.clock(), W.reloj)
	igual(C.os.time, os.time, "el resto de os")
	igual(C.task.spawn, W.lanzar)
	igual(type(C.task.defer), "function")
	igual(type(C.task.delay), "function")
	igual(type(C.task.wait), "function")
	igual(C.CFrame, W.geo.CFrame)
	igual(C.Color3, W.geo.Color3)
	igual(C.UDim2, W.geo.UDim2)
	igual(C.UDim, W.geo.UDim)
	igual(C.Vector2, W.geo.Vector2)
	igual(type(C.VizuzurAV.publico), "function")
end)

caso("warn informa con espacios", function()
	table.clear(fallos)
	C.warn("uno", 2, nil, true)
	igual(fallos[1], "uno 2 nil true")
end)

caso("Enum: items hechos al usarlos, siempre los mismos", function()
	local E = C.Enum
	local a = E.Material.Neon
	igual(E.Material.Neon, a, "la misma tabla")
	igual(a.Name, "Neon")
	igual(a.Value, 0)
	igual(a.EnumType, "Material")
	local raro = E.NoExiste.Tampoco
	igual(raro.Name, "Tampoco")
	igual(raro.Value, 0)
	cierto(E.KeyCode.Q ~= E.KeyCode.E, "distintos nombres")
	cierto(E.KeyCode.Q ~= E.Material.Q, "distintos tipos")
	igual(W.Enum, E)
end)

caso("Random: secuencias exactas", function()
	local R = C.Random
	local a, b = R.new(1), R.new(1)
	-- Lehmer: state (1 · 7919) mod m + 1, one draw thrown away.
	local esperado = { 981394049, 1530370106, 1205413573, 449166818, 736571566 }
	for i, e in esperado do
		local x = a:NextNumber()
		igual(x, e / 2147483647, "número " .. i)
		igual(b:NextNumber(), x, "la misma semilla, la misma secuencia")
	end
	local c = R.new(42)
	igual(c:NextNumber(10, 20), 10 + 1519457799 / 2147483647 * 10, "con límites")
	local d = R.new(7)
	local vistos = {}
	for _ = 1, 2000 do
		local n = d:NextInteger(1, 6)
		cierto(n >= 1 and n <= 6 and n == math.floor(n), "entero de 1 a 6")
		vistos[n] = true
	end
	igual(#vistos, 6, "salen los seis")
	local sinSemilla = R.new()
	local x = sinSemilla:NextNumber()
	cierto(x > 0 and x < 1, "sin semilla también")
end)

caso("Random: la semilla que daría estado 0 no se atasca", function()
	-- 1361058268 · 7919 ≡ −1 (mod 2147483647): the state would start at the modulus.
	local r = C.Random.new(1361058268)
	local a, b = r:NextNumber(), r:NextNumber()
	cierto(a > 0 and a < 1, "no es 0")
	cierto(a ~= b, "cambia")
end)

caso("VizuzurAV.publico aplana la gente", function()
	local CF = W.geo.CFrame
	local pieza = W.nuevo("Part")
	local sin = W.nuevo("Folder")
	local base = CF.new(1, 2, 3)
	C.VizuzurAV.publico({
		{
			base = base,
			ritmo = 2,
			fase = 0.5,
			angulo = 90,
			bando = 2,
			partes = {
				{ pieza, CF.new(0, 1, 0), true },
				{ sin, CF.new(0, 2, 0) },
			},
		},
		{ base = CF.new(), ritmo = 1, fase = 0, angulo = 180, partes = {} },
	})
	local l = W.publicoLista
	local esperado = {
		2, 0.5, 90, 2, 2, 1, 2, 3, 1, 0, 0, 0, 1, 0,
		pieza.numero, 1, 0, 1, 0, 1, 0, 0, 0, 1, 0,
		0, 0, 0, 2, 0, 1, 0, 0, 0, 1, 0,
		1, 0, 180, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0,
	}
	igual(#l, #esperado, "largo")
	for i, x in esperado do
		igual(l[i], x, "número " .. i)
	end
end)

caso("VizuzurAV.publicoEstado escribe seis float32", function()
	C.VizuzurAV.publicoEstado(101.5, 0.25, 103, 0, 99.5, 3)
	local b = W.publicoEstado
	local esperado = { 101.5, 0.25, 103, 0, 99.5, 3 }
	for i, x in esperado do
		igual(buffer.readf32(b, (i - 1) * 4), x, "float " .. i)
	end
end)
